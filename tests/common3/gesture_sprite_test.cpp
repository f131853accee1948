// The sticker: tags from the stored counter, close buttons, pinch limits,
// twist, the drag band and removal through the close button.
#include <gtest/gtest.h>

#include <vector>

#include "app/Globals.h"
#include "common/QELGestureSprite.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using test::Harness;

// Tests QELGestureSprite by handing made-up touches straight to its touch handlers, with no
// dispatcher in between. The fixture sets the tall-screen globals and a table of picture sizes, so
// that the points in the cases give round numbers, and undoes both afterwards because they outlive
// a test. Stickers are added to one layer, which keeps them alive. Tests that rely on tags begin
// with ReloadGestures, since the tag counter lives in UserDefault and goes on counting from
// sticker to sticker.
class GestureSpriteTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        restoreLoadTimeGlobals();
        isIphone5 = true;  // as start-up leaves it
        I5_Height = 120;
        // The cache is emptied before the table is set: a texture already cached under one of
        // these names could carry another size.
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setPlaceholderTable(
            "Sticker_Small.png\t100\t100\nSticker_Large.png\t240\t240\nSticker_Close.png\t20\t20\n");
        layer = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }
    void TearDown() override {
        // The cache is a singleton, so strict mode, which a test may have turned on, and the size
        // table have to be put back for the tests that follow.
        TextureCache::getInstance()->setStrict(false);
        TextureCache::getInstance()->resetPlaceholderTable();
        TextureCache::getInstance()->removeAllTextures();
        restoreLoadTimeGlobals();
        Harness::TearDown();
    }

    // A touch that moved from `previous` to `now`.
    static Touch* finger(int id, const Vec2& previous, const Vec2& now) {
        // The first setTouchInfo places the finger, the second moves it, which turns the first
        // point into the previous one. Both calls need the same id to count as one finger. The
        // pool owns the touch, so callers never delete it.
        auto* t = new Touch();
        t->autorelease();
        t->setTouchInfo(id, previous, {});
        t->setTouchInfo(id, now, {});
        return t;
    }
    static Touch* finger(int id, const Vec2& at) { return finger(id, at, at); }

    // The layer holds the sticker and the caller gets a plain pointer. The result of create is
    // used at once, so the picture must be available; the test for a missing picture calls create
    // itself.
    QELGestureSprite* sticker(const char* file, const Vec2& at, bool withClose = true) {
        QELGestureSprite* s =
            withClose ? QELGestureSprite::create(file, "Sticker_Close.png") : QELGestureSprite::create(file);
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }
    static int storedTag() { return UserDefault::getInstance()->getIntegerForKey("GestureTag"); }

    Layer* layer = nullptr;
};

TEST_F(GestureSpriteTest, StickersWithCloseButtonsCountTheirTagsFromTheStoredCounter) {
    QELGestureSprite::ReloadGestures();
    LogCapture log;
    std::vector<QELGestureSprite*> made;
    for (int i = 0; i < 3; ++i) made.push_back(sticker("Sticker_Small.png", {200.0f + 100 * i, 500}));
    EXPECT_TRUE(log.contains("START TAG : 1"));
    EXPECT_TRUE(log.contains("START TAG : 3"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The counter is raised before it is used: from 0 after ReloadGestures the first sticker
        // gets 1, the third 3. The close button carries the same tag as its sticker.
        EXPECT_EQ(made[i]->getTag(), i + 1);
        Sprite* close = made[i]->getCloseButton();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->getTag(), i + 1);
        EXPECT_EQ(close->getLocalZOrder(), 100);
        EXPECT_EQ(close->getPosition(), Vec2(100, 100)) << "the top-right corner";
    }
    EXPECT_EQ(storedTag(), 3);
    UserDefault::reopen();
    EXPECT_EQ(storedTag(), 3) << "the counter reached the disk";

    // No close button: no tag and the counter stays.
    QELGestureSprite* plain = sticker("Sticker_Small.png", {100, 100}, false);
    EXPECT_EQ(plain->getTag(), Node::kInvalidTag);
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    // A picture that cannot be had: no sticker, and the counter stays.
    TextureCache::getInstance()->setStrict(true);
    // Strict mode makes a missing file a failure where a placeholder would otherwise be made.
    EXPECT_EQ(QELGestureSprite::create("Sticker_Missing.png", "Sticker_Close.png"), nullptr);
    EXPECT_EQ(storedTag(), 3);

    QELGestureSprite::ReloadGestures();
    EXPECT_EQ(storedTag(), 0);
}

TEST_F(GestureSpriteTest, HidingAndShowingCloseButtonsSkipsStickersThatAreGone) {
    QELGestureSprite::ReloadGestures();
    std::vector<QELGestureSprite*> made;
    for (int i = 0; i < 3; ++i) made.push_back(sticker("Sticker_Small.png", {200.0f + 100 * i, 500}));
    RefPtr<Sprite> lastClose = made[2]->getCloseButton();
    // Tag 2 now belongs to no child while the counter still says 3, so going through the tags 1 to
    // 3 meets a gap in the middle.
    made[1]->removeFromParent();

    // A call on one sticker acts on the buttons of all: hiding through the first also hides the
    // third's, and showing through the third brings back the first's.
    made[0]->HideCloseButton();
    EXPECT_FALSE(made[0]->getCloseButton()->isVisible());
    EXPECT_FALSE(lastClose->isVisible());
    made[2]->ShowCloseButton();
    EXPECT_TRUE(made[0]->getCloseButton()->isVisible());
    EXPECT_TRUE(lastClose->isVisible());
}

TEST_F(GestureSpriteTest, PinchStaysWithinTheLimits) {
    struct Case {
        const char* what;
        float from, to;    // finger distance before and after
        float upperLimit;  // 0: the default
        bool scaleOff;
        float expected;
    };
    // avg is 1 in the 768 x 1024 window.
    const Case cases[] = {
        {"apart, capped by the default upper limit avg", 100, 150, 0, false, 1.0f},
        {"apart, with SetMinScale(2 avg)", 100, 150, 2.0f, false, 1.5f},
        {"together, never below avg / 2", 150, 50, 0, false, 0.5f},
        {"apart far beyond 3 avg, capped there first", 20, 200, 10.0f, false, 3.0f},
        {"scale off", 100, 150, 2.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QELGestureSprite* s = sticker("Sticker_Large.png", {400, 600});
        // Despite its name this sets the upper limit of the scale. A 0 in the table leaves the
        // default in place.
        if (c.upperLimit > 0) s->SetMinScale(c.upperLimit);
        s->SetScaleOff(c.scaleOff);
        // Starting from 3 shows that the move itself writes the button's scale; a button left
        // alone would have 1 from the start. This is expected with scaling off too.
        s->getCloseButton()->setScale(3);
        const Vec2 centre(400, 600);
        // The fingers lie evenly on both sides of the centre, so only their distance changes. From
        // 100 to 150 they go from x 350 and 450 to 325 and 475.
        std::vector<Touch*> both = {finger(1, centre + Vec2(-c.from / 2, 0), centre + Vec2(-c.to / 2, 0)),
                                    finger(2, centre + Vec2(c.from / 2, 0), centre + Vec2(c.to / 2, 0))};
        s->touchesBegan(both, nullptr);
        s->touchesMoved(both, nullptr);
        EXPECT_FLOAT_EQ(s->getScale(), c.expected);
        EXPECT_EQ(s->getCloseButton()->getScale(), 1.0f) << "the close button keeps scale 1";
    }
}

TEST_F(GestureSpriteTest, TwistTurnsAboutTheStickersCentre) {
    // The previous point is lowered by 44 on tall screens: (500, 644) counts as
    // (500, 600), straight right of the centre; the finger is now straight
    // above it, a quarter turn anticlockwise. The other finger keeps the
    // distance, so the scale stays.
    for (bool rotateOff : {false, true}) {
        SCOPED_TRACE(rotateOff);
        QELGestureSprite* s = sticker("Sticker_Large.png", {400, 600});
        s->SetRotateOff(rotateOff);
        // The second finger mirrors the first: lowered to (300, 600) it starts left of the centre
        // and ends below it, the same quarter turn. The distance is 200 before and after.
        std::vector<Touch*> both = {finger(1, {500, 644}, {400, 700}), finger(2, {300, 644}, {400, 500})};
        s->touchesBegan(both, nullptr);
        s->touchesMoved(both, nullptr);
        EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
        // Rotation counts clockwise as positive, so a quarter turn anticlockwise reads -90.
        EXPECT_NEAR(s->getRotation(), rotateOff ? 0.0f : -90.0f, 1e-3f);
    }
}

TEST_F(GestureSpriteTest, DragFollowsTheFingerOnlyInsideTheDesignBand) {
    struct Case {
        const char* what;
        Vec2 to;
        bool moveOff;
        Vec2 expected;
    };
    // The finger goes down at (420, 610), 20 right and 10 above the centre.
    const Case cases[] = {
        {"inside the band", {470, 660}, false, {450, 650}},
        {"finger above y 900: x follows, y stays", {470, 950}, false, {450, 600}},
        {"finger left of x 130: y follows, x stays", {100, 660}, false, {400, 650}},
        {"move off", {470, 660}, true, {400, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QELGestureSprite* s = sticker("Sticker_Small.png", {400, 600});
        s->SetMoveOff(c.moveOff);
        s->touchesBegan({finger(0, {420, 610})}, nullptr);
        EXPECT_TRUE(s->isGrabbed());
        EXPECT_EQ(s->getTouchCount(), 1);
        s->touchesMoved({finger(0, {420, 610}, c.to)}, nullptr);
        EXPECT_EQ(s->getPosition(), c.expected);
        s->touchesEnded({finger(0, c.to)}, nullptr);
        EXPECT_EQ(s->getTouchCount(), 0);
        EXPECT_FALSE(s->isGrabbed());
    }
}

TEST_F(GestureSpriteTest, AfterAReleaseAFingerThatBeganElsewhereDoesNotDrag) {
    QELGestureSprite* s = sticker("Sticker_Small.png", {400, 600});
    s->touchesBegan({finger(0, {420, 610})}, nullptr);
    // A new sticker starts out grabbed, so this first round is needed to clear that. The next
    // finger, at (200, 400), misses the sticker's box of 350..450 x 550..650 and must not grab it
    // again.
    s->touchesEnded({finger(0, {420, 610})}, nullptr);
    s->touchesBegan({finger(0, {200, 400})}, nullptr);
    EXPECT_FALSE(s->isGrabbed());
    s->touchesMoved({finger(0, {200, 400}, {250, 450})}, nullptr);
    EXPECT_EQ(s->getPosition(), Vec2(400, 600));
    // A cancelled touch has to lower the finger count just as an ended one does.
    s->touchesCancelled({finger(0, {250, 450})}, nullptr);
    EXPECT_EQ(s->getTouchCount(), 0);
}

TEST_F(GestureSpriteTest, ReleasingOverTheVisibleCloseButtonOfAGrabbedStickerRemovesIt) {
    struct Case {
        const char* what;
        bool hideClose;
        Vec2 down;
        bool removed;
    };
    // Sticker 100 x 100 at (400, 600): its close button spans 440..460 x 640..660.
    const Case cases[] = {
        {"grabbed, released on the close button", false, {445, 645}, true},
        {"close button hidden", true, {445, 645}, false},
        {"not grabbed: the finger began beside the sticker", false, {455, 655}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the counter back at 0 the sticker of each case gets tag 1, the tag looked up at the
        // end.
        QELGestureSprite::ReloadGestures();
        QELGestureSprite* s = sticker("Sticker_Small.png", {400, 600});
        if (c.hideClose) s->HideCloseButton();
        s->touchesEnded({finger(9, {0, 0})}, nullptr);  // a stray finger clears the initial grab
        s->touchesBegan({finger(0, c.down)}, nullptr);
        step();  // the pool lets go: the layer alone holds the sticker now
        // A condition for the case to mean anything: with a second holder, the removal would not
        // be the last release and the sticker would outlive its handler anyway.
        ASSERT_EQ(s->getReferenceCount(), 1u);
        LogCapture log;
        // Removing itself must not end the sticker before its handler is done.
        s->touchesEnded({finger(0, {450, 650})}, nullptr);
        EXPECT_TRUE(log.contains("touchcount"));
        EXPECT_EQ(layer->getChildByTag(1) != nullptr, !c.removed);
        // A sticker that stayed must go, or the next case would find it under tag 1.
        if (!c.removed) s->removeFromParent();
    }
}

}  // namespace
