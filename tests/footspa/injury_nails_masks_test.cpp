// Injury care's nail and mask tools by finger: the remover's 41 steps and
// the clean on the 42nd, several nails in one move with one burst at the
// later one, the file and a filed tip that only sounds, and the masks as a
// scratch card over the legs' snapshot (pixels read back), their check
// points, completion at the 73rd, the fade and the praise for pink only.
#include <gtest/gtest.h>
#include <functional>

#include <vector>

#include "common/HintAnimation.h"
#include "engine/render/Image.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

class InjuryNailsMasks : public footspa_test::InjuryHarness {
  protected:
    // Adds up the flags of the passed check points. The list is cleared when a mask completes, so
    // the count belongs to the mask now being brushed.
    int hits() const {
        int n = 0;
        for (bool hit : view->checkPointHit) n += hit;
        return n;
    }
    // Returns a copy of the pixels, so a picture taken before a move can be compared with one
    // taken after. A failed read is reported but does not stop the test.
    std::vector<uint8_t> maskPicture() const {
        vx::Image image;
        EXPECT_TRUE(view->maskTexture->newImage(image));
        return image.pixels;
    }
    // The stamps a move leaves run from the current point back towards the
    // previous one, both moved by the brush's offset.
    static Vec2 stamp(const Vec2& finger) { return finger + kEraserFromStroke; }
};

TEST_F(InjuryNailsMasks, ANailFadesFor41TouchingMovesAndIsCleanedOnThe42nd) {
    toPage(2);
    takeUp(kRemover);
    vx::Sprite* nail = view->imgNailPart1[3].get();
    // The cleaned nail is moved away to kParked, so its place has to be noted first for the check
    // of the burst.
    const Vec2 home = nail->getPosition();
    for (int i = 0; i < 41; ++i) removerOn(kNailRowA[2]);
    // 41 moves of 5 take 205 off: 255 - 205 = 50. The 42nd does not go on to 45 but takes the nail
    // straight to 0, parks it with its ring and counts it.
    EXPECT_EQ(nail->getOpacity(), 50);
    EXPECT_EQ(view->nailsDone, 0);
    EXPECT_FALSE(view->imgRemoverHint[3]->isVisible()) << "its ring hides once it is touched";
    EXPECT_TRUE(view->imgRemoverHint[1]->isVisible());
    EXPECT_EQ(view->imgNailPart1[2]->getOpacity(), 255) << "the next nail is out of reach";
    removerOn(kNailRowA[2]);
    EXPECT_EQ(nail->getOpacity(), 0);
    EXPECT_EQ(nail->getPosition(), kParked);
    EXPECT_EQ(view->imgRemoverHint[3]->getPosition(), kParked);
    EXPECT_EQ(view->nailsDone, 1);
    advance(0.15f);
    // The burst plays where the nail used to be, not where it was parked.
    EXPECT_EQ(view->particleLayer->getBurstPosition(), home);
    EXPECT_EQ(smallBursts(), 1u);
    up();
}

TEST_F(InjuryNailsMasks, OneMoveCleansEveryNailUnderTheDotAndTheTwoBurstsPlayOnceAtTheLater) {
    toPage(2);
    takeUp(kRemover);
    // Between nails 1 and 2 the dot meets both.
    const Vec2 between((kNailRowA[0].x + kNailRowA[1].x) / 2, 905);
    // Both nails fade side by side and both reach their 42nd touch in the same move, which puts
    // nailsDone at 2 at once.
    for (int i = 0; i < 42; ++i) removerOn(between);
    EXPECT_EQ(view->imgNailPart1[1]->getOpacity(), 0);
    EXPECT_EQ(view->imgNailPart1[2]->getOpacity(), 0);
    EXPECT_EQ(view->nailsDone, 2);
    EXPECT_EQ(plays("cleaning brush.mp3"), 2u) << "once per re-arm period, whatever the nails";
    advance(0.15f);
    // The two nails ask for one burst between them: the later nail's position replaces the earlier
    // one's, so it plays once, at nail 2.
    EXPECT_EQ(smallBursts(), 1u);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), kNailRowA[1]);

    // The other three finish the task: the remover goes back on its own.
    for (int k = 3; k <= kNails; ++k)
        for (int i = 0; i < 42; ++i) removerOn(kNailRowA[k - 1]);
    EXPECT_TRUE(view->taskDone[9]);
    EXPECT_FALSE(view->removerHeld);
    EXPECT_FALSE(view->removerMoved);
    // The count goes back to 0 when the fifth nail completes the task, which is why the flag, not
    // the count, tells that the nails are done.
    EXPECT_EQ(view->nailsDone, 0);
    // Tray pages are 768 wide, so a tool at x 180 on page 2 rests at 2 * 768 + 180 = 1716.
    EXPECT_EQ(view->imgRemover->getPosition(), Vec2(2 * 768 + 180, 53));
    EXPECT_EQ(view->imgUseTool[9]->getPosition(), kParked);
    EXPECT_EQ(view->imgSoapDot->getPosition(), kParked);
    EXPECT_TRUE(view->isScheduled("PhaseComplete"));
    up();
    EXPECT_EQ(praises(), 0u) << "the remover earns no praise";
}

TEST_F(InjuryNailsMasks, TheFileFilesEachTipAndAFiledTipOnlySounds) {
    toPage(2);
    takeUp(kNailFile);
    vx::Sprite* tip = view->imgNailPart3[1].get();
    fileOn(kNailRowB[0]);
    EXPECT_EQ(tip->getOpacity(), 250);
    EXPECT_TRUE(view->yellowNailParticle->isVisible());
    EXPECT_EQ(view->yellowNailParticle->getPosition(), view->imgFileHint[1]->getPosition());
    EXPECT_EQ(view->imgUseTool[10]->getPosition(), kNailRowB[0] - kFileTipFromFinger + kFileInHand);
    // One move brought the tip to 250; forty more take off 200 and leave 50. The move after that
    // is the 42nd and finishes it, in the same steps as the remover.
    for (int i = 0; i < 40; ++i) fileOn(kNailRowB[0]);
    EXPECT_EQ(tip->getOpacity(), 50);
    fileOn(kNailRowB[0]);
    EXPECT_EQ(tip->getOpacity(), 0);
    EXPECT_EQ(view->nailFiled[1], 1);
    EXPECT_FALSE(view->yellowNailParticle->isVisible());
    EXPECT_EQ(view->imgFileHint[1]->getPosition(), kParked);
    // Unlike a cleaned nail, a filed tip is not parked at once. It can therefore still be met by
    // the file, and is only put away when all five are done.
    EXPECT_EQ(tip->getPosition(), kNailRowB[0]) << "a filed tip stays where it was";

    // Over the filed tip, once the sound may start again: it sounds, nothing else.
    fileOn(kNailRowB[0] + Vec2(0, -300));
    EXPECT_FALSE(view->yellowNailParticle->isVisible()) << "off the nails the dust goes";
    // The pause lets the sound's re-arm time run out. Otherwise silence on the next move could
    // come from the timer and would say nothing about the filed tip.
    advance(0.35f);
    const std::size_t sounds = plays("nail file.mp3");
    fileOn(kNailRowB[0]);
    EXPECT_EQ(plays("nail file.mp3"), sounds + 1);
    EXPECT_EQ(tip->getOpacity(), 0);
    // The filed mark stays at 1, so going over the same tip again cannot count it twice towards
    // the five.
    EXPECT_EQ(view->nailFiled[1], 1);
    EXPECT_FALSE(view->yellowNailParticle->isVisible());
    for (int k = 2; k <= kNails; ++k) EXPECT_EQ(view->imgNailPart3[k]->getOpacity(), 255) << k;
    up();

    // The other four: the file task, the praise, the tips gone.
    fileEveryTip();
    EXPECT_TRUE(view->taskDone[10]);
    EXPECT_TRUE(view->fileFinished);
    EXPECT_EQ(praises(), 1u);
    for (int k = 1; k <= kNails; ++k) {
        // Finishing the last tip parks all five together and scales them to 0.
        EXPECT_EQ(view->imgNailPart3[k]->getPosition(), kParked);
        EXPECT_EQ(view->imgNailPart3[k]->getScale(), 0.0f);
    }
    EXPECT_EQ(view->imgNailFile->getPosition(), Vec2(2 * 768 + 520, 53));
}

TEST_F(InjuryNailsMasks, TakingUpAPotSnapshotsTheLegsAndShowsOnlyThatPartOfThePicture) {
    EXPECT_FALSE(view->maskTexture->getSprite()->isVisible()) << "nothing to show at first";
    toPage(3);
    takeUp(kScrub1);
    EXPECT_TRUE(view->pinkMaskHeld);
    // The snapshot is already taken when takeUp returns, so the pixels can be read at once.
    EXPECT_FALSE(view->maskSnapshotDue);
    EXPECT_EQ(maskAlpha({371, 506}), 255);
    EXPECT_EQ(maskAlpha({100, 506}), 0) << "beside the legs";
    vx::Sprite* shown = view->maskTexture->getSprite();
    EXPECT_TRUE(shown->isVisible());
    const vx::Rect legs = view->imgLeg->getBoundingBox();
    const vx::Rect part = shown->getTextureRect();
    // The part drawn has to reach at least the legs' left and right edges, or a strip of them
    // would be missing from the cover. It must also stay under half the window's area, 768 * 1024
    // / 2 = 393216, to be worth cutting out.
    EXPECT_LE(part.getMinX(), legs.getMinX());
    EXPECT_GE(part.getMaxX(), legs.getMaxX());
    EXPECT_LT(part.size.width * part.size.height, 768.0f * 1024 / 2) << "well under the window";
    EXPECT_EQ(view->hintLayer->getRoundMarker()->getNumberOfRunningActions() > 0, true);
    EXPECT_EQ(plays("mask for the leg.mp3"), 1u);
}

TEST_F(InjuryNailsMasks, DrawingOnlyTheSnapshotsPartGivesTheSameFrameAsTheWholePicture) {
    toPage(3);
    takeUp(kScrub1);
    brushFrom(kCheckPointTable[20]);
    brushFrom(kCheckPointTable[21]);
    // The mask must be fully opaque underneath. With the mask invisible, the snapshot would lie
    // over the same legs and a wrongly cut part might go unnoticed.
    ASSERT_EQ(view->imgPinkMask->getOpacity(), 255);
    const vx::Image part = drawFrame();
    vx::Sprite* shown = view->maskTexture->getSprite();
    const vx::Rect kept = shown->getTextureRect();
    const Vec2 keptAt = shown->getPosition();
    // The whole picture is 768 by 1024, so its centre belongs at (384, 512). The rectangle and the
    // position change together; with only one of them changed the snapshot would be shifted
    // against the legs.
    shown->setTextureRect(vx::Rect(0, 0, 768, 1024));
    shown->setPosition(384, 512);
    const vx::Image whole = drawFrame();
    shown->setTextureRect(kept);
    shown->setPosition(keptAt);
    // The sizes must agree before the loop, which indexes both frames by the length of the first.
    ASSERT_EQ(part.pixels.size(), whole.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < part.pixels.size(); ++i) differ += part.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differ, 0u);

    // Empty, not drawing it at all is the same too.
    up();
    view->clear();
    const vx::Image hidden = drawFrame();
    // The sprite is switched on again by hand over an emptied picture, and the frame has to stay
    // the same pixel for pixel.
    shown->setVisible(true);
    EXPECT_EQ(drawFrame().pixels, hidden.pixels);
}

TEST_F(InjuryNailsMasks, ASlowDragDrawsNothingAndATenUnitMoveErasesAnUnbrokenLine) {
    toPage(3);
    takeUp(kScrub1);
    const Vec2 a(480, 700);
    move(a);  // the long stroke from the tray
    // Taken after the long first stroke, so that only the small moves that follow can make a
    // difference.
    const std::vector<uint8_t> before = maskPicture();
    const int hitsBefore = hits();
    // Each of these moves is at most one unit long; the diagonal one is about 0.71. The loop's
    // step is a vector and hides the harness's method of that name inside the loop.
    for (const Vec2& step : {Vec2(1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0.5f, 0.5f)})
        move(finger + step);
    EXPECT_EQ(maskPicture(), before) << "one unit or less a move draws nothing";
    EXPECT_EQ(hits(), hitsBefore);

    // Beside the line, away from the first stroke (which came from the lower left).
    const Vec2 from = finger, to = finger + Vec2(10, 0);
    // The probes lie 60 units above the line and 60 past its end, outside the brush's reach. They
    // must read 255 before the move as well, or finding them untouched afterwards would prove
    // nothing.
    const Vec2 beside[] = {stamp(from) + Vec2(0, 60), stamp(from) + Vec2(5, 60), stamp(from) + Vec2(10, 60),
                           stamp(to) + Vec2(60, 0)};
    for (const Vec2& p : beside) ASSERT_EQ(maskAlpha(p), 255) << "the probes lie on the snapshot";
    move(to);
    // Ten points one unit apart are read along the move, so a space left between two stamps would
    // show up as a pixel that is not 0.
    for (int x = 0; x <= 9; ++x)
        EXPECT_EQ(maskAlpha(stamp(from) + Vec2(static_cast<float>(x), 0)), 0) << "gap at " << x;
    for (const Vec2& p : beside) EXPECT_EQ(maskAlpha(p), 255) << "beside the line at " << p.x << ", " << p.y;
    up();
}

TEST_F(InjuryNailsMasks, OnceACheckPointIsPassedTheMaskShowsThroughTheErasedPlacesOnly) {
    toPage(3);
    takeUp(kScrub1);
    brushFrom(kCheckPointTable[33]);
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 0) << "the first stroke ends by the tray";
    // A check point is tested against the stamp of the move before. Brushing at point 33 does not
    // yet pass it; the following move, here to point 34, does, and only then does the mask appear.
    brushFrom(kCheckPointTable[34]);
    ASSERT_TRUE(view->checkPointHit[33]);
    EXPECT_EQ(view->imgPinkMask->getLocalZOrder(), 29);
    const Vec2 erased = kCheckPointTable[33];
    // This point is 120 units above the stroke: still on the snapshot and still inside the mask's
    // box. The assertions confirm both, so the snapshot alone decides what is seen there.
    const Vec2 kept = kCheckPointTable[33] + Vec2(0, 120);
    ASSERT_EQ(maskAlpha(erased), 0);
    ASSERT_EQ(maskAlpha(kept), 255);
    ASSERT_TRUE(view->imgPinkMask->getBoundingBox().containsPoint(kept));
    const vx::Image seen = drawFrame();
    // With the snapshot hidden the mask is drawn uncovered, which gives the colours to compare
    // with. The erased point has to match them and the kept one must not.
    view->maskTexture->setVisible(false);
    const vx::Image maskAlone = drawFrame();
    view->maskTexture->setVisible(true);
    EXPECT_TRUE(colorNear(pixelAtDesign(seen, erased), pixelAtDesign(maskAlone, erased)))
        << "the mask shows through the stroke";
    EXPECT_FALSE(colorNear(pixelAtDesign(seen, kept), pixelAtDesign(maskAlone, kept), 8))
        << "elsewhere the legs' snapshot covers it";
    up();
}

TEST_F(InjuryNailsMasks, ThePinkMaskCompletesAtTheSeventyThirdCheckPointFadesAndPraises) {
    toPage(3);
    takeUp(kScrub1);
    // The last marker out of reach: 72 passed leave the mask unfinished.
    vx::Sprite* last = view->imgCheckPoint[kCheckPoints - 1].get();
    // Moving the marker away keeps the brush from passing it, so going over all 73 places gives
    // only 72 hits.
    last->setPosition(kParked);
    for (int k = 0; k < kCheckPoints; ++k) brushFrom(kCheckPointTable[k]);
    // The extra move back to the first point makes the last stroke's stamp get tested too; without
    // it a missing hit could simply be one that was not looked at yet.
    brushFrom(kCheckPointTable[0]);
    EXPECT_EQ(hits(), kCheckPoints - 1);
    EXPECT_FALSE(view->taskDone[11]);
    EXPECT_TRUE(view->pinkMaskHeld);
    last->setPosition(kCheckPointTable[kCheckPoints - 1]);
    brushFrom(kCheckPointTable[kCheckPoints - 1]);
    // This second move is the one that completes the mask, since it tests the stamp left at the
    // last point.
    brushFrom(kCheckPointTable[0]);

    EXPECT_TRUE(view->taskDone[11]);
    // The green mask uses the same list of flags, so hits left over from the pink one would let it
    // finish early.
    EXPECT_EQ(hits(), 0) << "cleared for the next mask";
    EXPECT_FALSE(view->pinkMaskHeld);
    EXPECT_FALSE(view->pinkMaskMoved);
    EXPECT_EQ(praises(), 1u);
    // The rest of the snapshot is emptied in one go, so the mask shows everywhere, including the
    // places the brush missed.
    EXPECT_EQ(maskAlpha({371, 506}), 0) << "the whole mask shows";
    EXPECT_FALSE(view->maskTexture->getSprite()->isVisible());
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 255);
    EXPECT_EQ(view->imgPinkMask->getLocalZOrder(), 29);
    EXPECT_EQ(view->imgScrub1->getPosition(), Vec2(3 * 768 + 220, 83));
    EXPECT_EQ(view->imgUseTool[11]->getPosition(), kParked);
    EXPECT_TRUE(view->isScheduled("PhaseComplete"));
    EXPECT_EQ(plays("pink mask.mp3") > 0, true);
    // The id is compared as well, so that the stop of some other effect is not taken for the mask
    // sound's.
    const unsigned sound = view->maskSoundId;
    bool stopped = false;
    for (const vx::AudioLogEntry& e : audio().log().entries())
        stopped = stopped || (e.kind == vx::AudioLogEntry::Kind::StopEffect && e.id == sound);
    EXPECT_TRUE(stopped) << "its sound stops";
    up();
    advance(0.25f);
    EXPECT_EQ(view->particleLayer->getBurstPosition(), view->imgPinkMask->getPosition());

    // Half a second after the completing move the fade starts, 0.7 s long.
    advance(kMaskFadeAfter - 0.25f - 3 * kFrame);
    // Three frames are held back from the delay, so the mask is still full here; the two steps
    // below bring the fade's start, seen as one running action.
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 255);
    step(2);
    EXPECT_EQ(view->imgPinkMask->getNumberOfRunningActions(), 1u);
    advance(kMaskFade);
    EXPECT_EQ(view->imgPinkMask->getOpacity(), 0);
    toPage(0);
    EXPECT_EQ(view->trayPage, 0) << "with the mask gone the arrows work again";
}

TEST_F(InjuryNailsMasks, TheFadeStartsOnlyOnAFullyShownMask) {
    struct Case {
        vx::Sprite* mask;
        std::function<void()> clear;
    };
    // The two clearing methods are called directly, without a brush or a timer, so the mask's
    // opacity is the only thing that differs between the calls.
    const Case cases[] = {{view->imgPinkMask.get(), [this] { view->clearRenderTexture(); }},
                          {view->imgGreenMask.get(), [this] { view->clearGreenRenderTexture(); }}};
    for (const Case& c : cases) {
        // One step below full is already enough to refuse the fade. This keeps a mask that is
        // hidden, or already fading, from being given another one.
        c.mask->setOpacity(254);
        c.clear();
        EXPECT_EQ(c.mask->getNumberOfRunningActions(), 0u);
        c.mask->setOpacity(255);
        c.clear();
        EXPECT_EQ(c.mask->getNumberOfRunningActions(), 1u);
        // One frame more than the fade's length, so that rounding in the frame times cannot leave
        // it just short of 0.
        advance(kMaskFade + kFrame);
        EXPECT_EQ(c.mask->getOpacity(), 0);
    }
}

TEST_F(InjuryNailsMasks, TheGreenMaskCompletesWithoutPraise) {
    toPage(3);
    maskAndFade(true);
    // Each mask has its own flag, 11 for pink and 12 for green, so completing one leaves the other
    // still to be done.
    EXPECT_TRUE(view->taskDone[12]);
    EXPECT_FALSE(view->taskDone[11]);
    EXPECT_EQ(praises(), 0u);
    EXPECT_GT(plays("green mask.mp3"), 0u);
    EXPECT_EQ(plays("pink mask.mp3"), 0u);
    EXPECT_EQ(view->imgGreenMask->getOpacity(), 0);
    EXPECT_EQ(view->imgScrub2->getPosition(), Vec2(3 * 768 + 520, 83));
    // A new mask may start now the first has faded.
    takeUp(kScrub1);
    // Taking up the other pot works only because maskAndFade waited for the green mask to be gone.
    EXPECT_TRUE(view->pinkMaskHeld);
    up();
}

TEST_F(InjuryNailsMasks, TheMaskSoundStartsOnlyWhileTheBrushMeetsTheMaskAtMostOnceEveryEightTenths) {
    toPage(3);
    takeUp(kScrub1);
    // The brush's last stamp by the tray, far from the mask picture.
    move({700, 900});
    move({701, 950});
    EXPECT_EQ(plays("pink mask.mp3"), 0u);
    // The first of these two moves still starts from a stamp far from the mask, and the second
    // only tests where the first one ended, so neither sounds; the third move is the first with a
    // stamp on the mask behind it.
    brushFrom({354, 589});
    brushFrom({360, 589});  // the last stamp now lies on the mask picture
    EXPECT_EQ(plays("pink mask.mp3"), 0u) << "tested before the stroke, at the stamp before";
    brushFrom({354, 589});
    EXPECT_EQ(plays("pink mask.mp3"), 1u);
    const int frames = static_cast<int>(kMaskRearm * 60 + 0.5f);
    // 0.8 s is 48 frames, all silent here. The finger swings between x 354 and 360, six units a
    // move, which is more than the one unit below which a move draws nothing.
    for (int i = 0; i < frames; ++i) brushFrom(Vec2(354.0f + static_cast<float>(i % 2) * 6, 589));
    EXPECT_EQ(plays("pink mask.mp3"), 1u);
    brushFrom({354, 589});
    // The 49th move since the sound began is the first after its timer ran out, and the brush is
    // still on the mask.
    EXPECT_EQ(plays("pink mask.mp3"), 2u);
    up();
}

}  // namespace
