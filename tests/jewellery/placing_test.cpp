// Placing charms with the fingers: the first touch of a fresh board, the
// drag and its drop (hit, the three misses), picking up overlapping charms,
// the work area, pinching and twisting with two fingers, and the
// pixel-perfect drop test read back from GL.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ParticleSystem.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using jewellery::Panel;
using vx::EventTouch;
using vx::Vec2;

// Puts charms on the board with simulated fingers and checks where they end up. readyBoard
// prepares a board that carries charms, chooseCharm puts one in hand, and a drag or a two-finger
// gesture moves, scales or turns it until the release decides between a hit and a miss. That
// decision rests on the probe dot overlapping the collision body, which a second fixture tests
// directly, pixel by pixel. The last drop's tag and point carry over from one charm to the next,
// so the order of the gestures within a test matters.
class Placing : public jewellery_test::JewelleryHarness {
  protected:
    // A board of the kind with its base chosen and the first touch sequence
    // done, so drags carry the charm in hand.
    JewelleryDesignView* readyBoard(int kind) {
        JewelleryDesignView* b = openBoard(kind);
        const Panel base = kind == 1 ? Panel::Crown : kind == 2 ? Panel::Neckless : Panel::Breclet;
        b->panelOf(base).Items[0]->activate();
        // Nothing is in hand yet, so this touch only takes Touch_Mode from 0 to 1. Without it the
        // first drag of a test would let the charm go instead of moving it.
        tapAt(Vec2(300, 300));
        EXPECT_EQ(b->Touch_Mode, 1);
        return b;
    }
    // New_Charm moves on to the next charm at the next choice, so tests with several charms keep
    // the pointer returned here.
    vx::Sprite* chooseCharm(JewelleryDesignView* b, Panel panel = Panel::Diamond, int n = 1) {
        b->panelOf(panel).Items[n - 1]->activate();
        return b->New_Charm.get();
    }
    void tapAt(const Vec2& p) { tap(onBoard(p)); }
    void dragOnBoard(const Vec2& from, const Vec2& to) { drag(onBoard(from), onBoard(to), 4); }
    // Two fingers as one event each phase.
    void twoFingers(EventTouch::Phase phase, const Vec2& a, const Vec2& b) {
        // Finger 0 is a and finger 1 is b. The order matters for a twist, where the first finger's
        // turn is followed.
        touches(phase, {{0, onBoard(a)}, {1, onBoard(b)}});
    }
    // Every scroll view of the board takes touches.
    static bool scrollsFree(JewelleryDesignView* b) {
        // A missing category scroll counts as not free, while a panel without a scroll is passed
        // over.
        bool free = b->categoryScroll() && b->categoryScroll()->isTouchEnabled();
        for (const jewellery::PanelSpec& layout : jewellery::kPanels)
            if (vx::ScrollView* s = b->panelOf(layout.panel).Scroll.get()) free = free && s->isTouchEnabled();
        return free;
    }
};

TEST_F(Placing, TheFirstTouchesOfAFreshBoardOnlyLetGo) {
    JewelleryDesignView* b = openBoard(1);
    b->Crown_Panel.Items[0]->activate();
    vx::Sprite* charm = chooseCharm(b);
    // The release of this drag lets go of the charm and sets mode 1, so the second drag has to
    // start on the charm to pick it up.
    dragOnBoard(Vec2(370, 686), Vec2(300, 600));
    EXPECT_EQ(charm->getPosition(), Vec2(370, 686)) << "mode 0 moves nothing";
    EXPECT_EQ(b->Is_Charm_Held, 0);
    EXPECT_EQ(b->Touch_Mode, 1);
    dragOnBoard(Vec2(370, 686), Vec2(330, 700));
    EXPECT_EQ(charm->getPosition(), Vec2(330, 740)) << "picked up again and dropped on the crown";
}

TEST_F(Placing, ADropOnTheBodyKeepsTheCharmAboveTheFingerAndPraisesASecondLater) {
    struct Case {
        int kind;
        Vec2 drop;
        float above, recorded;
    };
    // The charm's height above the finger and the recorded height differ for the bracelet: a drop
    // at y 600 puts the charm at 625 but records 602. Crown and necklace use 40 for both.
    for (const Case& c :
         {Case{1, {350, 700}, 40, 40}, Case{2, {360, 480}, 40, 40}, Case{3, {340, 600}, 25, 2}}) {
        SCOPED_TRACE(c.kind);
        JewelleryDesignView* b = readyBoard(c.kind);
        vx::Sprite* charm = chooseCharm(b);
        // Counted once the charm exists, so the one extra child after the drop is the burst.
        const std::size_t children = b->getChildrenCount();
        dragOnBoard(Vec2(300, 400), c.drop);
        EXPECT_EQ(charm->getPosition(), c.drop + Vec2(0, c.above));
        EXPECT_EQ(b->Last_Drop_Point, c.drop + Vec2(0, c.recorded));
        EXPECT_EQ(b->Last_Drop_Tag, 9999);
        EXPECT_EQ(b->Probe_Dot->getPosition(), c.drop);
        EXPECT_EQ(b->getChildrenCount(), children + 1) << "a powder burst";
        EXPECT_EQ(b->Held_Tag, 0);
        EXPECT_EQ(b->Is_Charm_Held, 0);
        EXPECT_TRUE(b->Next_Item->isVisible());
        // The drop re-arms the choice's praise: one voice, a second after the drop.
        auto praises = [&] {
            std::size_t n = 0;
            for (const char* v : jewellery::kPraise) n += voices(v);
            return n;
        };
        // Voices add up over the three boards of the loop, so only the growth since this drop is
        // compared.
        const std::size_t before = praises();
        advance(0.95f);
        EXPECT_EQ(praises(), before);
        advance(0.05f);
        EXPECT_EQ(praises(), before + 1);
    }
}

TEST_F(Placing, MissesSnapTheFirstCharmReplaceTheLastAndTwoFingersDestroy) {
    JewelleryDesignView* b = readyBoard(1);
    const Vec2 body = b->Collision_Body->getPosition();
    const Vec2 off(150, 400);  // on the board, off the crown

    vx::Sprite* first = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), off);
    // No earlier drop exists, so a miss falls back on the body's own position and records it as
    // the last drop.
    EXPECT_EQ(first->getPosition(), body) << "the first charm snaps onto the body";
    EXPECT_EQ(b->Last_Drop_Point, body);
    EXPECT_EQ(b->Last_Drop_Tag, 9999);

    vx::Sprite* second = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), off);
    EXPECT_EQ(second->getPosition(), body) << "takes the last drop's place";
    // The replaced charm is moved far out of sight, not taken apart, and its pointer can still be
    // read.
    EXPECT_EQ(first->getPosition(), Vec2(1e7f, 1e6f)) << "and that charm leaves";
    EXPECT_EQ(b->Last_Drop_Tag, 10000);

    vx::Sprite* third = chooseCharm(b);
    // A two-finger gesture does not bring the probe to the board. Its release therefore misses and
    // sends this charm further away, taking over the last tag but leaving the last point alone.
    twoFingers(EventTouch::Phase::Began, Vec2(300, 400), Vec2(350, 400));
    twoFingers(EventTouch::Phase::Moved, Vec2(290, 400), Vec2(360, 400));
    twoFingers(EventTouch::Phase::Ended, Vec2(290, 400), Vec2(360, 400));
    EXPECT_EQ(third->getPosition(), Vec2(1e8f, 1e7f)) << "the probe was still parked: a miss";
    EXPECT_EQ(b->Last_Drop_Tag, 10001);
    EXPECT_EQ(b->Last_Drop_Point, body) << "kept";

    vx::Sprite* fourth = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), off);
    // The recorded point is still the body, so the fourth charm lands there although the charm
    // with the last tag is far away.
    EXPECT_EQ(fourth->getPosition(), body);
    EXPECT_EQ(b->Last_Drop_Tag, 10002);
}

TEST_F(Placing, TheLastCharmPutOnTheBodyLeavesWhenDroppedOff) {
    JewelleryDesignView* b = readyBoard(1);
    chooseCharm(b);
    dragOnBoard(Vec2(300, 400), Vec2(330, 700));
    vx::Sprite* second = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), Vec2(420, 700));
    ASSERT_EQ(b->Last_Drop_Tag, 10000);
    // Starts at y 740 because the charm lies 40 above its drop. It is itself the last one dropped,
    // so the miss does not bring it back to the recorded point but sends it where replaced charms
    // go.
    dragOnBoard(Vec2(420, 740), Vec2(150, 400));
    EXPECT_EQ(second->getPosition(), Vec2(1e7f, 1e6f));
}

TEST_F(Placing, OverlappingCharmsPickTheNewestOnCrownsAndTheOldestOnBracelets) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        // Two charms made in a row lie on each other; the first release of a
        // fresh board lets go without a drop.
        JewelleryDesignView* b = openBoard(kind);
        b->panelOf(kind == 1 ? Panel::Crown : Panel::Breclet).Items[0]->activate();
        chooseCharm(b, Panel::Fruit, 1);
        chooseCharm(b, Panel::Fruit, 2);
        // Lets go of the second charm without a drop, so tags 9999 and 10000 stay stacked on one
        // spot and the next touch has to choose between them.
        tapAt(Vec2(300, 300));
        touchDown(onBoard(Vec2(370, 686)));
        EXPECT_EQ(b->Held_Tag, kind == 1 ? 10000 : 9999);
        // Compares two truths: the probe must be at the touch on the crown board and must not be
        // there on the bracelet board.
        EXPECT_EQ(b->Probe_Dot->getPosition() == Vec2(370, 686), kind == 1)
            << "only the crown moves the probe";
        touchUp(onBoard(Vec2(370, 686)));
    }
}

TEST_F(Placing, MovesOutsideTheWorkAreaDoNothing) {
    struct Case {
        Vec2 to;
        bool moves;
    };
    // Pairs on either side of two limits: x 600 and y 230 still act, x 601 and y 229 do not.
    for (const Case& c :
         {Case{{600, 500}, true}, Case{{601, 500}, false}, Case{{300, 230}, true}, Case{{300, 229}, false}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        JewelleryDesignView* b = readyBoard(1);
        vx::Sprite* charm = chooseCharm(b);
        touchDown(onBoard(Vec2(300, 400)));
        touchMove(onBoard(c.to));
        // The charm starts at (370, 686), so any other position means that the move was carried
        // out.
        EXPECT_EQ(charm->getPosition() != Vec2(370, 686), c.moves);
        EXPECT_EQ(b->Next_Item->isVisible(), !c.moves) << "the next button hides only for a move that acts";
        touchUp(onBoard(c.to));
        EXPECT_TRUE(b->Next_Item->isVisible());
    }
}

TEST_F(Placing, APinchScalesWithinItsClampsAndATwistCarriesOn) {
    JewelleryDesignView* b = readyBoard(1);
    vx::Sprite* charm = chooseCharm(b);
    // Leaves the probe on the crown at (370, 680), so the two-finger release further down counts
    // as a hit. With a parked probe the same release would throw the charm away.
    dragOnBoard(Vec2(300, 400), Vec2(370, 680));  // on the crown; the probe is under the finger
    const Vec2 at = charm->getPosition();         // (370, 720)

    // Picked up with two fingers; the previous distance is the began one.
    twoFingers(EventTouch::Phase::Began, at + Vec2(-20, 0), at + Vec2(20, 0));
    EXPECT_EQ(b->Touch_Mode, 2);
    twoFingers(EventTouch::Phase::Moved, at + Vec2(-25, 0), at + Vec2(25, 0));
    EXPECT_NEAR(charm->getScale(), 1.25f, 1e-4f) << "50 / 40";
    EXPECT_NEAR(b->Probe_Dot->getScale(), 1.25f, 1e-4f);
    // The distance goes from 50 to 120, a factor of 2.4 on top of 1.25, so the scale runs into its
    // upper limit.
    twoFingers(EventTouch::Phase::Moved, at + Vec2(-60, 0), at + Vec2(60, 0));
    EXPECT_FLOAT_EQ(charm->getScale(), b->Max_Scale) << "2.4 clamps to 2.1";
    EXPECT_FLOAT_EQ(b->Probe_Dot->getScale(), b->Max_Scale);
    // From 120 to 20 is a sixth: 2.1 / 6 = 0.35, which is below the lower limit. The factor is
    // taken from the previous move, not from where the gesture began.
    twoFingers(EventTouch::Phase::Moved, at + Vec2(-10, 0), at + Vec2(10, 0));
    EXPECT_FLOAT_EQ(charm->getScale(), b->Min_Scale) << "2.1 / 6 clamps to 0.8";
    twoFingers(EventTouch::Phase::Moved, at + Vec2(-10, 0), at + Vec2(10, 0));
    EXPECT_FLOAT_EQ(charm->getScale(), b->Min_Scale) << "no change: factor 1";

    // The first finger turns a quarter about the charm: the charm turns with it.
    twoFingers(EventTouch::Phase::Moved, at + Vec2(0, 10), at + Vec2(0, -10));
    EXPECT_NEAR(b->Rotation_Angle, 90, 0.01f);
    EXPECT_NEAR(charm->getRotation(), 90, 0.01f);
    EXPECT_NEAR(b->Probe_Dot->getRotation(), 90, 0.01f);
    twoFingers(EventTouch::Phase::Ended, at + Vec2(0, 10), at + Vec2(0, -10));
    EXPECT_EQ(charm->getPosition(), at) << "a hit: stays where the gesture left it";

    // A second charm starts from the angle the first was left at.
    vx::Sprite* next = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), Vec2(420, 700));
    const Vec2 at2 = next->getPosition();
    twoFingers(EventTouch::Phase::Began, at2 + Vec2(10, 0), at2 + Vec2(-10, 0));
    // The finger shifts by almost nothing, so the 90 degrees read below come from the angle kept
    // on the board and not from this gesture.
    twoFingers(EventTouch::Phase::Moved, at2 + Vec2(10, 0.0001f), at2 + Vec2(-10, 0));
    EXPECT_NEAR(next->getRotation(), 90, 0.01f);
    twoFingers(EventTouch::Phase::Ended, at2 + Vec2(10, 0), at2 + Vec2(-10, 0));
}

TEST_F(Placing, ZeroPreviousDistanceLeavesTheScale) {
    JewelleryDesignView* b = readyBoard(1);
    vx::Sprite* charm = chooseCharm(b);
    dragOnBoard(Vec2(300, 400), Vec2(370, 680));
    const Vec2 at = charm->getPosition();
    // Both fingers begin on one point, a distance of 0. The move to 60 apart has no usable ratio,
    // so the scale has to stay at 1.
    twoFingers(EventTouch::Phase::Began, at, at);
    twoFingers(EventTouch::Phase::Moved, at + Vec2(-30, 0), at + Vec2(30, 0));
    EXPECT_FLOAT_EQ(charm->getScale(), 1.0f);
    twoFingers(EventTouch::Phase::Ended, at, at);
}

// Calls the overlap test directly with sprites placed by hand, without touches. The last argument
// chooses the method: false compares bounding boxes only, true also needs a pixel drawn by both
// sprites.
class DropTest : public jewellery_test::JewelleryHarness {
  protected:
    // A sprite whose left half is opaque and right half transparent.
    vx::Sprite* halfSprite(JewelleryDesignView* b, const Vec2& at) {
        vx::Image image = solidImage(vx::Color4B(255, 255, 255, 255), 40, 40);
        // Clears all four bytes of columns 20 to 39. For a sprite centred on x 150, that makes 130
        // to 150 opaque and 150 to 170 transparent.
        for (int y = 0; y < 40; ++y)
            for (int x = 20; x < 40; ++x) std::fill_n(&image.pixels[(y * 40 + x) * 4], 4, uint8_t{0});
        vx::Texture2D* texture = vx::Texture2D::createWithImage(image);
        vx::Sprite* s = vx::Sprite::createWithTexture(texture);
        s->setPosition(at);
        b->Design_Layer->addChild(s);
        return s;
    }
};

TEST_F(DropTest, PixelsCountOnlyWhereBothPicturesAreDrawn) {
    JewelleryDesignView* b = openBoard(1);
    b->Crown_Panel.Items[0]->activate();
    vx::Sprite* body = b->Collision_Body.get();  // opaque, yellow at opacity 1
    vx::Sprite* probe = b->Probe_Dot.get();      // 20 x 20, yellow at opacity 5
    const vx::Rect box = body->getBoundingBox();

    probe->setPosition(box.getMidX(), box.getMidY());
    EXPECT_TRUE(b->isCollisionBetweenSpriteA(probe, body, true)) << "faint pictures still count";
    // The probe is 20 wide, so its right edge lies exactly on the body's left edge. The shared
    // width is 0, and that is no overlap for boxes either.
    probe->setPosition(box.getMinX() - 10, box.getMidY());
    EXPECT_FALSE(b->isCollisionBetweenSpriteA(probe, body, true)) << "boxes that only touch";
    EXPECT_FALSE(b->isCollisionBetweenSpriteA(probe, body, false));
    probe->setPosition(box.getMinX() - 9, box.getMidY());
    EXPECT_TRUE(b->isCollisionBetweenSpriteA(probe, body, true)) << "one column over";

    // Against a picture with a transparent half: boxes overlap on both sides.
    vx::Sprite* half = halfSprite(b, Vec2(150, 300));
    // The probe covers x 155 to 175 and the boxes share 155 to 170, all of it in the cleared half:
    // a hit for boxes, a miss for pixels.
    probe->setPosition(150 + 15, 300);  // over the transparent half only
    EXPECT_TRUE(b->isCollisionBetweenSpriteA(probe, half, false));
    EXPECT_FALSE(b->isCollisionBetweenSpriteA(probe, half, true));
    // Now it covers 135 to 155, and the opaque part from 135 to 150 is enough for a hit.
    probe->setPosition(150 - 5, 300);  // over both halves
    EXPECT_TRUE(b->isCollisionBetweenSpriteA(probe, half, true));
    // The boxes overlap fully here, so only the missing pixels of the hidden body can make the
    // test fail.
    body->setVisible(false);
    probe->setPosition(box.getMidX(), box.getMidY());
    EXPECT_FALSE(b->isCollisionBetweenSpriteA(probe, body, true)) << "a hidden body draws nothing";
}

TEST_F(Placing, ACancelledTouchLetsTheCharmGoAsALiftWould) {
    JewelleryDesignView* b = readyBoard(1);
    vx::Sprite* charm = chooseCharm(b);
    touchDown(onBoard(Vec2(300, 400)));
    touchMove(onBoard(Vec2(340, 600)));
    touchMove(onBoard(Vec2(350, 700)));
    // The state a cancel must undo: a charm in hand, scrolls locked and the next button hidden. If
    // it were not reached, the checks after the cancel would prove nothing.
    ASSERT_EQ(b->Is_Charm_Held, 1);
    ASSERT_FALSE(scrollsFree(b));
    ASSERT_FALSE(b->Next_Item->isVisible());
    touchCancel(onBoard(Vec2(350, 700)));
    EXPECT_EQ(b->Is_Charm_Held, 0);
    EXPECT_EQ(b->Held_Tag, 0);
    EXPECT_TRUE(scrollsFree(b));
    EXPECT_TRUE(b->Next_Item->isVisible());
    EXPECT_EQ(charm->getPosition(), Vec2(350, 740)) << "on the body, as a lift leaves it";
    EXPECT_EQ(b->Last_Drop_Tag, 9999);
    // A move with no touch down carries nothing; the next touch picks it up again.
    touchMove(onBoard(Vec2(200, 500)));
    EXPECT_EQ(charm->getPosition(), Vec2(350, 740));
    dragOnBoard(Vec2(350, 740), Vec2(330, 700));
    EXPECT_EQ(charm->getPosition(), Vec2(330, 740));
}

}  // namespace
