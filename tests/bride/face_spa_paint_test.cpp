// The face spa's painted masks and glow: the brush really erasing the canvas
// along the finger's path (read back from GL), one coverage mark a move,
// completion at 101, the re-take of a finished mask, the glow kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bride/Phase2_SpaView.h"
#include "common/ParticleSetup.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

// Paints with simulated finger moves and checks three things together: the alpha left in the
// canvas, the count of covered marks and the step flags. Taking up a brush prepares its canvas
// with a snapshot of the face, and strokes then erase that snapshot to reveal the mask or glow
// lying beneath it. Tests aim by subtracting the brush offset from a coverage point, since the
// stroke lands away from the finger. A finished mask clears its canvas, whereas a finished glow
// keeps it.
class FaceSpaPaint : public bride_test::FaceSpaHarness {
  protected:
    void SetUp() override {
        FaceSpaHarness::SetUp();
        ASSERT_NE(enterSpa(), nullptr);
        advance(1.3f);
    }
    void openPage(int n) {
        goToPage(n);
        ASSERT_EQ(spa->currentPage(), n);
    }
    // Alpha 255 means the snapshot still covers this pixel, 0 that it is erased or the canvas was
    // cleared. A failed read gives -1, which matches neither, so it can't pass for a result.
    // Coordinates are cut down to whole pixels.
    int alphaAt(vx::RenderTarget* canvas, const vx::Vec2& p) const {
        std::vector<uint8_t> px;
        if (!canvas->readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, px)) return -1;
        return px[3];
    }
    std::size_t smallBursts() const {
        std::size_t n = 0;
        for (vx::Node* child : prtcl_P2->getChildren())
            if (child->getLocalZOrder() == ParticleSetup::kSmallZOrder) ++n;
        return n;
    }
};

TEST_F(FaceSpaPaint, TakingUpTheBlueMaskSnapshotsTheFaceOverTheHiddenMask) {
    openPage(2);
    takeUp(6);
    // The finger touches tool 6 but tool 7 is held: 6 is one of the places that have no picture in
    // the hand.
    EXPECT_EQ(spa->currentTool(), 7);
    EXPECT_TRUE(spa->mask()->isVisible());
    EXPECT_EQ(spa->maskTarget()->getTag(), 2);
    EXPECT_EQ(alphaAt(spa->maskTarget(), {384, 560}), 255);
    EXPECT_EQ(effectPlays("APPLY THE FACE MASK .mp3").size(), 1u);
    EXPECT_FALSE(spa->home()->isVisible()) << "the buttons hide while a tool is held";
    touchUp({384, 300});
    EXPECT_TRUE(spa->home()->isVisible());
    advance(0.6f);
    takeUp(6);
    EXPECT_EQ(effectPlays("APPLY THE FACE MASK .mp3").size(), 1u) << "the prompt plays once";
}

TEST_F(FaceSpaPaint, ALongFastStrokeErasesAnUnbrokenLineButCoversOneMark) {
    openPage(2);
    takeUp(6);
    const vx::Vec2 from(300, 300), to(640, 300);
    touchMove(from);
    const int before = spa->covered();
    touchMove(to);
    EXPECT_LE(spa->covered() - before, 1) << "one mark at most a move";
    // The stroke runs between the two stroke ends, 60 above the brush in the hand.
    const vx::Vec2 a = from + blueBrush(), b = to + blueBrush();
    // The stroke is 340 long, so samples lie about 11 apart. Starting at 2 and stopping at 28 of
    // 30 leaves out some 23 at both ends, where the rim of the brush would blur the answer.
    for (int i = 2; i <= 28; ++i) {
        const vx::Vec2 p = a + (b - a) * (i / 30.0f);
        EXPECT_EQ(alphaAt(spa->maskTarget(), p), 0) << "gap at x " << p.x;
    }
    EXPECT_EQ(alphaAt(spa->maskTarget(), a + vx::Vec2(150, 60)), 255) << "untouched beside the line";
    EXPECT_EQ(alphaAt(spa->maskTarget(), a + vx::Vec2(150, -60)), 255);
}

TEST_F(FaceSpaPaint, TheMaskCompletesAtTheHundredAndFirstMarkAndTheFarMarkIsNeverHit) {
    openPage(2);
    takeUp(6);
    int moves = 0;
    // One move is aimed at one mark, so the count must equal the moves made. The loop stops at
    // 100, one short of completion, and passes over the mark that lies out of reach.
    for (int i = 0; i < spa::kCoverageMarks && spa->covered() < spa::kCoverageToComplete - 1; ++i) {
        if (i == spa::kUnreachableMark) continue;
        touchMove(spa::kCoveragePoints[i] - blueBrush());
        ++moves;
        ASSERT_EQ(spa->covered(), moves) << "mark " << i;
    }
    ASSERT_EQ(spa->covered(), 100);
    EXPECT_FALSE(spa->steps().blueMaskDone);
    EXPECT_EQ(spa->maskTarget()->getTag(), 2);
    // The last mark in the table is still uncovered here, so this move is certain to add one and
    // bring the count from 100 to 101.
    touchMove(spa::kCoveragePoints[spa::kCoverageMarks - 1] - blueBrush());
    EXPECT_EQ(spa->covered(), spa::kCoverageToComplete);
    EXPECT_TRUE(spa->steps().blueMaskDone);
    EXPECT_EQ(spa->maskTarget()->getTag(), 1) << "the whole mask shows";
    EXPECT_EQ(alphaAt(spa->maskTarget(), {384, 560}), 0);
    EXPECT_EQ(spa->currentTool(), 0) << "the brush glides back";
    EXPECT_FLOAT_EQ(spa->mark(spa::kUnreachableMark)->getScaleX(), 1.0f);
    advance(0.15f);
    EXPECT_EQ(smallBursts(), 1u);
    touchUp({384, 300});

    // Taken up again before its shower: shown whole at once, nothing completes twice.
    advance(1.2f);
    takeUp(6);
    // Tag 1 shows that no new snapshot was taken: the finished mask stays whole until it is rinsed
    // off, and painting over it counts for nothing.
    EXPECT_EQ(spa->maskTarget()->getTag(), 1);
    EXPECT_EQ(spa->currentTool(), 7);
    touchMove({400, 400});
    EXPECT_EQ(spa->currentTool(), 7) << "no second completion puts it back";
    advance(0.15f);
    EXPECT_EQ(smallBursts(), 1u);
    touchUp({400, 400});

    // Its shower now finishes the rinse step and takes the dirt away.
    takeUp(9);
    touchMove(showerOnFace());
    ASSERT_TRUE(stepUntil([&] { return spa->steps().shower2Done; }, 2.0f));
    EXPECT_FALSE(spa->blueDirt()->isVisible());
    // Rinsing sets the count back to zero, so a mask painted later starts from its first mark.
    EXPECT_EQ(spa->covered(), 0);
    EXPECT_EQ(effectPlays("I FEEL SO FRESH .mp3").size(), 1u);
}

TEST_F(FaceSpaPaint, TheGlowKeepsWhatWasPaintedAndSurvivesAPageChange) {
    openPage(8);
    takeUp(34);
    EXPECT_EQ(spa->currentTool(), 34);
    EXPECT_TRUE(spa->glow()->isVisible());
    ASSERT_EQ(spa->glowTarget()->getTag(), 2);
    paintEveryMark(glowBrush());
    EXPECT_TRUE(spa->steps().glowPackDone);
    EXPECT_EQ(spa->currentTool(), 0);
    EXPECT_EQ(spa->glowTarget()->getTag(), 2) << "the glow canvas is not cleared";
    EXPECT_EQ(alphaAt(spa->glowTarget(), spa::kCoveragePoints[10]), 0) << "painted";
    EXPECT_EQ(alphaAt(spa->glowTarget(), {60, 600}), 255) << "not painted";
    // Either of two lines may be spoken on completion, so the plays of both are added up and the
    // sum must be one.
    const std::size_t voices = effectPlays("THIS IS MUCH BETTER .mp3").size() +
                               effectPlays("WOW CAN YOU SEE MY FACE GLOWING .mp3").size();
    EXPECT_EQ(voices, 1u);
    touchUp({384, 300});
    advance(1.2f);
    turn(false);
    EXPECT_EQ(alphaAt(spa->glowTarget(), spa::kCoveragePoints[10]), 0) << "kept across pages";
}

TEST_F(FaceSpaPaint, TurningThePageMidMaskDropsTheHalfPaintedMask) {
    openPage(4);
    takeUp(14);
    for (int i = 0; i < 40; ++i) touchMove(spa::kCoveragePoints[i] - orangeBrush());
    ASSERT_EQ(spa->covered(), 40);
    ASSERT_EQ(alphaAt(spa->maskTarget(), spa::kCoveragePoints[10]), 0);
    touchUp({384, 300});
    turn(true);
    EXPECT_EQ(spa->currentPage(), 4) << "the painting keeps the arrows locked for 1.1 s";
    // The refused turn() takes some time itself; together with these 0.7 s it outlasts the 1.1 s
    // lock.
    advance(0.7f);
    turn(true);
    ASSERT_EQ(spa->currentPage(), 5);
    EXPECT_EQ(spa->maskTarget()->getTag(), 1);
    // This point lies away from the strokes made here and reads 255 while a snapshot is present,
    // so 0 means the canvas was emptied and not merely painted on.
    EXPECT_EQ(alphaAt(spa->maskTarget(), {384, 900}), 0) << "the snapshot is gone";
    EXPECT_FALSE(spa->mask()->isVisible());
    EXPECT_EQ(spa->covered(), 0);
    EXPECT_FLOAT_EQ(spa->mark(10)->getScaleX(), 1.0f);
    turn(false);
    advance(0.3f);
    takeUp(14);
    touchMove(spa::kCoveragePoints[0] - orangeBrush());
    EXPECT_EQ(spa->covered(), 1) << "the count starts again";
    EXPECT_EQ(alphaAt(spa->maskTarget(), {384, 900}), 255) << "a fresh snapshot";
}

TEST_F(FaceSpaPaint, OnScreenTheMaskShowsWhereTheBrushWentAndTheFaceEverywhereElse) {
    openPage(2);
    takeUp(6);
    const vx::Vec2 from(330, 450), to(470, 450);
    touchMove(from);
    touchMove(to);
    const vx::Vec2 painted = (from + to) * 0.5f + blueBrush();
    const vx::Vec2 unpainted = painted + vx::Vec2(0, -120);
    ASSERT_EQ(alphaAt(spa->maskTarget(), painted), 0);
    ASSERT_EQ(alphaAt(spa->maskTarget(), unpainted), 255);
    // The same scene is drawn with the canvas and without it. Where the stroke erased the
    // snapshot, hiding the canvas changes nothing; where the snapshot remains, hiding it uncovers
    // the mask and the colour changes.
    const vx::Image seen = drawFrame();
    spa->maskTarget()->setVisible(false);
    const vx::Image maskAlone = drawFrame();
    spa->maskTarget()->setVisible(true);
    EXPECT_TRUE(colorNear(pixelAtDesign(seen, painted), pixelAtDesign(maskAlone, painted)))
        << "the mask shows through the stroke";
    EXPECT_FALSE(colorNear(pixelAtDesign(seen, unpainted), pixelAtDesign(maskAlone, unpainted), 8))
        << "the snapshot of the face still covers the mask";
    // The snapshot repeats the face at the same place, so beside the mask both frames must match.
    // A shifted or flipped snapshot would show up at these three points.
    for (const vx::Vec2& outside : {vx::Vec2(40, 600), vx::Vec2(700, 700), vx::Vec2(384, 250)})
        EXPECT_TRUE(colorNear(pixelAtDesign(seen, outside), pixelAtDesign(maskAlone, outside)))
            << "beside the mask the snapshot only repeats what lies under it, at " << outside.x << ", "
            << outside.y;
}

}  // namespace
