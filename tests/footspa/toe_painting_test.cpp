// The finger on the nail by real touches: strokes on their own layers, the
// fifth flattening the first, undo and the canvas it takes away, the brush
// stamped once per unit along a move, stamps while the finger moves, praise
// after the finger lifts, and the stickers: picking, dragging, turning,
// resizing, locking and deleting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTarget.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;

constexpr Vec2 kNailCentre(383, 630);

class ToePainting : public footspa_test::ToeHarness {
  protected:
    // Toe 3 with its panels arrived, pure colour open.
    PlayArea1* s = nullptr;
    void SetUp() override {
        ToeHarness::SetUp();
        s = enterToeSettled(3);
        ASSERT_NE(s, nullptr);
    }
    // A stand-in for a strip item with that tag, for the tools no strip offers.
    static vx::Node* item(int tag) {
        vx::Node* n = vx::Node::create();
        n->setTag(tag);
        return n;
    }
    vx::RenderTarget* layer(int tag) const { return dynamic_cast<vx::RenderTarget*>(s->getChildByTag(tag)); }
    // A short stroke on the nail around p.
    void dab(const Vec2& p) { stroke(s, {p, p + Vec2(6, 0)}); }
    // The clip-art strip open, with stickers at these places (ids from 5000).
    void stickersAt(const std::vector<Vec2>& places) {
        openCategory(s, toe::kClipArt);
        for (const Vec2& p : places) {
            vx::Sprite* sticker = placeSticker(s);
            ASSERT_NE(sticker, nullptr);
            sticker->setPosition(p);
        }
        advance(0.3f);  // the edit panel in
    }
};

TEST_F(ToePainting, TheFifthStrokeFlattensTheFirstAndUndoTakesAtMostFour) {
    const Vec2 first(300, 560), second(330, 740), later(450, 700);
    dab(first);
    EXPECT_EQ(s->lastStrokeTag, 20001);
    ASSERT_NE(layer(20001), nullptr);
    EXPECT_GT(texel(layer(20001), first).a, 0) << "the stroke is on its own layer";
    EXPECT_EQ(texel(s->baseCanvas.get(), first).a, 0);
    dab(second);
    for (int n = 3; n <= 4; ++n) dab(later);
    EXPECT_NE(layer(20001), nullptr) << "four layers stay apart";
    EXPECT_EQ(s->undoDepth, 4);

    dab(later);
    EXPECT_EQ(s->lastStrokeTag, 20005);
    EXPECT_EQ(layer(20001), nullptr) << "the fifth takes the first away";
    EXPECT_GT(texel(s->baseCanvas.get(), first).a, 0) << "into the base canvas";
    EXPECT_EQ(texel(s->baseCanvas.get(), later).a, 0) << "the others stay apart";
    EXPECT_EQ(s->undoDepth, 4);

    // The sixth flattens the second; its own layer starts clear.
    dab(later);
    EXPECT_GT(texel(s->baseCanvas.get(), second).a, 0);
    ASSERT_NE(layer(20006), nullptr);
    EXPECT_EQ(texel(layer(20006), second).a, 0);
    EXPECT_EQ(texel(layer(20006), first).a, 0);
    EXPECT_GT(texel(layer(20006), later).a, 0);

    for (int n = 1; n <= 5; ++n) {
        tapOn(s->undoButton.get());
        step();
    }
    EXPECT_EQ(s->undoDepth, 0);
    EXPECT_EQ(s->lastStrokeTag, 20002) << "four removed, the fifth press does nothing";
    for (int tag = 20003; tag <= 20006; ++tag) EXPECT_EQ(layer(tag), nullptr) << tag;
    EXPECT_GT(texel(s->baseCanvas.get(), first).a, 0) << "a flattened stroke cannot be undone";
    EXPECT_EQ(s->currentTool, toe::kNothingToUndo);
    EXPECT_EQ(s->undoButton->getOpacity(), toe::kDimmed);
}

TEST_F(ToePainting, TheBrushIsStampedOncePerUnitAlongAMove) {
    struct Case {
        float distance;
        int stamps;
    } cases[] = {{0.5f, 0}, {1, 0}, {1.5f, 1}, {2, 2}, {10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        down(s, kNailCentre);
        const int before = s->brushStamps;
        moveTo(s, kNailCentre + Vec2(c.distance, 0));
        EXPECT_EQ(s->brushStamps - before, c.stamps);
        up(s, kNailCentre);
    }
}

TEST_F(ToePainting, AfterAnUndoMovesPaintNothingUntilANewLayerOpens) {
    // With the print eraser chosen over pure colour, a touch erases (and opens
    // no layer) while brush painting stays on.
    auto moveWithTheEraser = [&] {
        s->FlowerPrintAction(item(toe::kPrintEraser));
        const int before = s->brushStamps;
        stroke(s, {kNailCentre, kNailCentre + Vec2(20, 0)});
        s->printDeleting = 0;
        return s->brushStamps - before;
    };
    dab(kNailCentre);
    EXPECT_EQ(moveWithTheEraser(), 20) << "a touch that opens no layer paints into the newest";

    tapOn(s->undoButton.get());
    step();
    ASSERT_EQ(s->lastStrokeTag, 20000);
    EXPECT_EQ(s->strokeCanvas.get(), nullptr) << "the canvas went with its layer";
    EXPECT_EQ(moveWithTheEraser(), 0) << "no canvas left to paint into";

    dab(kNailCentre);
    EXPECT_EQ(s->lastStrokeTag, 20001);
    EXPECT_GT(texel(layer(20001), kNailCentre).a, 0) << "a new stroke paints its own layer";
}

TEST_F(ToePainting, PatternsStampWhileTheFingerMovesAndNotWhileItRests) {
    openCategory(s, toe::kPatterns);
    down(s, kNailCentre);
    EXPECT_EQ(s->lastStrokeTag, 20001);
    EXPECT_EQ(s->currentTool, toe::kPatterns);
    const int before = s->brushStamps;
    moveTo(s, kNailCentre + Vec2(4, 0));
    step();  // the stamping step runs from the next frame
    EXPECT_EQ(s->brushStamps - before, 1) << "x moved";
    step(10);
    EXPECT_EQ(s->brushStamps - before, 1) << "a resting finger stamps nothing more";
    moveTo(s, kNailCentre + Vec2(4, 3));
    step();
    EXPECT_EQ(s->brushStamps - before, 2) << "y moved more than half a unit";
    up(s, kNailCentre);
    step(3);
    EXPECT_EQ(s->brushStamps - before, 2) << "the step ends with the touch";
    EXPECT_GT(texel(layer(20001), kNailCentre).a, 0);
}

TEST_F(ToePainting, PraisePlaysOnceAfterTheFingerLiftsOnlyOnTheNailAndRestsForOneAndAHalfSeconds) {
    down(s, kNailCentre);
    moveTo(s, kNailCentre + Vec2(10, 0));
    moveTo(s, kNailCentre + Vec2(20, 0));
    EXPECT_EQ(praises(), 0u) << "not while the finger is down";
    up(s, kNailCentre);
    EXPECT_EQ(praises(), 1u) << "once for the whole touch";

    // Off the nail: no praise (after the rest is over).
    advance(2);
    stroke(s, {{60, 900}, {80, 900}});
    EXPECT_EQ(praises(), 1u);

    // The rest: a stroke ending 1.5 s after a praise, a frame either side.
    for (int extra : {-1, 1}) {
        SCOPED_TRACE(extra);
        advance(2);
        const std::size_t before = praises();
        stroke(s, {kNailCentre, kNailCentre + Vec2(10, 0)});
        ASSERT_EQ(praises(), before + 1);
        // The stroke below takes three frames, its up the last.
        step(framesFor(1.5f) + extra - 3);
        stroke(s, {kNailCentre, kNailCentre + Vec2(10, 0)});
        EXPECT_EQ(praises(), before + (extra < 0 ? 1 : 2));
    }
}

TEST_F(ToePainting, TheHighestStickerUnderTheFingerIsPickedAndDragged) {
    stickersAt({{380, 600}, {390, 610}, {600, 900}});
    down(s, {385, 605});
    EXPECT_EQ(s->selectedStickerId, 5001) << "the higher of the two under the finger";
    EXPECT_EQ(s->dragging, 1);
    moveTo(s, {400, 640});
    EXPECT_EQ(s->getChildByTag(5001)->getPosition(), Vec2(400, 690)) << "50 above the finger";
    EXPECT_EQ(s->getChildByTag(5000)->getPosition(), Vec2(380, 600));
    up(s, {400, 640});
    EXPECT_EQ(s->dragging, 0);
    moveTo(s, {420, 640});
    EXPECT_EQ(s->getChildByTag(5001)->getPosition(), Vec2(400, 690)) << "the drag ended with the touch";
}

TEST_F(ToePainting, ALockedStickerCannotBeDraggedTurnedResizedOrDeletedButUnlocks) {
    stickersAt({{380, 600}});
    vx::Node* sticker = s->getChildByTag(5000);
    const float scale = sticker->getScale();
    hold(s->stickerControls[toe::kLock].get(), 1);
    ASSERT_EQ(s->stickerLocked[5000], 1);
    EXPECT_EQ(picture(s->stickerControls[toe::kLock].get()), "S_resize_panel_Locked.png");
    EXPECT_EQ(plays("Object lock.mp3"), 1u);

    for (int c : {toe::kRotateRight, toe::kRotateLeft, toe::kEnlarge, toe::kShrink, toe::kDelete})
        hold(s->stickerControls[c].get(), 30);
    stroke(s, {{380, 600}, {450, 700}});
    EXPECT_FLOAT_EQ(sticker->getRotation(), 0);
    EXPECT_FLOAT_EQ(sticker->getScale(), scale);
    EXPECT_TRUE(sticker->isVisible());
    EXPECT_EQ(sticker->getPosition(), Vec2(380, 600));
    EXPECT_EQ(plays("delete tap.mp3"), 0u);

    hold(s->stickerControls[toe::kLock].get(), 1);
    EXPECT_EQ(s->stickerLocked[5000], 0);
    EXPECT_EQ(picture(s->stickerControls[toe::kLock].get()), "S_unlocked.png");
    hold(s->stickerControls[toe::kRotateRight].get(), 4);
    EXPECT_GT(sticker->getRotation(), 0) << "unlocked, it turns";
    stroke(s, {{380, 600}, {400, 600}});
    EXPECT_EQ(sticker->getPosition(), Vec2(400, 650)) << "and follows the finger";
}

TEST_F(ToePainting, TurningIsTwoAndAHalfDegreesAFrameWhileHeld) {
    stickersAt({{380, 600}});
    vx::Node* sticker = s->getChildByTag(5000);
    // Held for ten frames after the down: the step starts the frame after.
    hold(s->stickerControls[toe::kRotateRight].get(), 10);
    const float turned = sticker->getRotation();
    EXPECT_NEAR(turned, 2.5f * 10, 2.5f * 1.01f);
    step(5);
    EXPECT_FLOAT_EQ(sticker->getRotation(), turned) << "it stops with the touch";
    hold(s->stickerControls[toe::kRotateLeft].get(), 10);
    EXPECT_NEAR(sticker->getRotation(), 0, 2.5f * 2.01f);
}

// The system may cancel a touch (a call coming in): what the finger was doing
// stops as when it lifts.
TEST_F(ToePainting, ACancelledTouchStopsTurningAndPaintingAsALiftDoes) {
    down(s, kNailCentre);
    moveTo(s, kNailCentre + Vec2(20, 0));
    ASSERT_NE(s->brush->getPosition(), toe::kParked) << "the brush follows the finger";
    touchCancel(onScreen(s, kNailCentre + Vec2(20, 0)));
    EXPECT_EQ(s->brush->getPosition(), toe::kParked);
    EXPECT_EQ(s->dragging, 0);

    stickersAt({{380, 600}});
    vx::Node* sticker = s->getChildByTag(5000);
    vx::Node* turn = s->stickerControls[toe::kRotateRight].get();
    touchDown(seen(turn));
    step(4);
    touchCancel(seen(turn));
    const float turned = sticker->getRotation();
    EXPECT_GT(turned, 0);
    step(5);
    EXPECT_FLOAT_EQ(sticker->getRotation(), turned);
}

// Deleting a sticker the record cannot let go of would bring it back on the
// next visit: it stays, and so does the count.
TEST_F(ToePainting, ADeleteTheRecordCannotTakeKeepsTheSticker) {
    stickersAt({{380, 600}});
    const int stickers = s->stickerCount;
    const int chosen = s->selectedStickerId;
    vx::LogCapture log;
    const std::string folder = writablePath();
    vx::FileUtils::getInstance()->setWritablePath("/nonexistent-writable/");
    hold(s->stickerControls[toe::kDelete].get(), 1);
    vx::FileUtils::getInstance()->setWritablePath(folder);
    EXPECT_TRUE(s->getChildByTag(chosen)->isVisible());
    EXPECT_EQ(s->stickerCount, stickers);
    EXPECT_TRUE(log.contains("not written"));
}

TEST_F(ToePainting, ResizingStopsAtItsBoundsWithAtMostOneStepOver) {
    stickersAt({{380, 600}});
    vx::Node* sticker = s->getChildByTag(5000);
    EXPECT_FLOAT_EQ(sticker->getScale(), 0.25f);
    hold(s->stickerControls[toe::kEnlarge].get(), framesFor(8));
    advance(0.5f);
    EXPECT_GE(sticker->getScale(), 1.0f - 1e-4f);
    EXPECT_LE(sticker->getScale(), 1.05f + 1e-4f);
    hold(s->stickerControls[toe::kShrink].get(), framesFor(8));
    advance(0.5f);
    EXPECT_LE(sticker->getScale(), 0.25f + 1e-4f);
    EXPECT_GE(sticker->getScale(), 0.20f - 1e-4f);
}

TEST_F(ToePainting, DeleteSelectsTheStickerBelowAndTheLastSlidesThePanelOut) {
    stickersAt({{300, 600}, {380, 600}, {460, 600}});
    ASSERT_EQ(s->selectedStickerId, 5002);
    vx::Node* del = s->stickerControls[toe::kDelete].get();
    hold(del, 1);
    EXPECT_FALSE(s->getChildByTag(5002)->isVisible());
    EXPECT_FLOAT_EQ(s->getChildByTag(5002)->getScale(), 0);
    EXPECT_EQ(s->selectedStickerId, 5001) << "the one just below";
    EXPECT_EQ(s->stickerCount, 3);

    // With the one just below gone, the highest visible one.
    down(s, {300, 600});
    up(s, {300, 600});
    ASSERT_EQ(s->selectedStickerId, 5000);
    hold(del, 1);
    EXPECT_EQ(s->selectedStickerId, 5001);
    hold(del, 1);
    advance(0.3f);
    EXPECT_EQ(s->stickerCount, 1);
    EXPECT_FLOAT_EQ(s->stickerPanel->getPositionX(), 1073) << "the last one slides the panel out";
    EXPECT_EQ(plays("delete tap.mp3"), 3u);
}

TEST_F(ToePainting, ANewStickerLandsWithinItsBoundsOverTheNail) {
    openCategory(s, toe::kClipArt);
    struct Case {
        uint32_t r1, r2;
        Vec2 at;
    } cases[] = {{0, 0, {315, 400}}, {362, 145, {460, 762}}, {363, 146, {315, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        advance(1.6f);  // praise rests, so it takes its number first
        vx::rng().script({0, c.r1, c.r2, 0});
        vx::Sprite* sticker = placeSticker(s);
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->getPosition(), c.at);
        EXPECT_EQ(sticker->getLocalZOrder(), 4);
        EXPECT_FLOAT_EQ(sticker->getScale(), 0.25f);
        EXPECT_EQ(picture(sticker), "clip_art_1.png");
    }
}

}  // namespace
