// A crown designed end to end by real touches: the selection's card, the
// bar and panels, three charms dragged onto the crown, one of them pinched
// and twisted with two fingers, the save, and the character wearing it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using vx::EventTouch;
using vx::Vec2;

class Design : public jewellery_test::JewelleryHarness {
  protected:
    void dragOnBoard(const Vec2& from, const Vec2& to) { drag(onBoard(from), onBoard(to), 6); }
    // Opens the bar's category i and taps item n of its panel once it has slid in.
    void pick(JewelleryDesignView* b, int category, jewellery::Panel panel, int n) {
        tapOn(b->Crown_Category_Items[category].get());
        advance(1.05f);
        tapOn(b->panelOf(panel).Items[n - 1].get());
    }
};

TEST_F(Design, ACrownWithThreeCharmsIsSavedAndWorn) {
    jewlery_selection_phase* s = openSelection();
    advance(1.05f);
    tapOn(s->Crown_Card.get());
    advance(1.05f);
    JewelleryDesignView* b = runningLayer<JewelleryDesignView>();
    ASSERT_NE(b, nullptr);
    advance(1.05f);

    pick(b, 0, jewellery::Panel::Crown, 2);
    ASSERT_EQ(b->Crown_No, 2);
    pick(b, 1, jewellery::Panel::Diamond, 1);
    ASSERT_EQ(b->Diamond_No, 1);
    vx::Sprite* diamond = b->New_Charm.get();
    dragOnBoard(Vec2(370, 686), Vec2(300, 700));  // a fresh board's first touch only lets go
    EXPECT_EQ(diamond->getPosition(), Vec2(370, 686));
    dragOnBoard(Vec2(370, 686), Vec2(300, 700));
    EXPECT_EQ(diamond->getPosition(), Vec2(300, 740));

    pick(b, 2, jewellery::Panel::Flower, 2);
    vx::Sprite* flower = b->New_Charm.get();
    dragOnBoard(Vec2(450, 500), Vec2(440, 700));
    EXPECT_EQ(flower->getPosition(), Vec2(440, 740));

    pick(b, 3, jewellery::Panel::Fruit, 3);
    vx::Sprite* fruit = b->New_Charm.get();
    dragOnBoard(Vec2(370, 400), Vec2(370, 650));
    const Vec2 o = fruit->getPosition();
    ASSERT_EQ(o, Vec2(370, 690));

    // Two fingers on the fruit, spreading from 30 to 60 apart while turning 30 degrees.
    auto fingers = [&](float radius, float degrees) {
        const float t = degrees / 57.29578f;
        const Vec2 d(radius * std::cos(t), radius * std::sin(t));
        return std::vector<Finger>{{0, onBoard(o + d)}, {1, onBoard(o - d)}};
    };
    touches(EventTouch::Phase::Began, fingers(15, 180));
    for (int k = 1; k <= 6; ++k) touches(EventTouch::Phase::Moved, fingers(15 + 2.5f * k, 180 - 5.0f * k));
    touches(EventTouch::Phase::Ended, fingers(30, 150));
    EXPECT_NEAR(fruit->getScale(), 2.0f, 1e-3f);
    EXPECT_NEAR(fruit->getRotation(), 30.0f, 0.05f);
    EXPECT_EQ(fruit->getPosition(), o) << "kept on the crown";

    tapOn(b->Next_Item.get());
    step();
    EXPECT_EQ(Homecrown, 1);
    Character_With_Jewellery* c = runningLayer<Character_With_Jewellery>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->Crown_Image, nullptr);

    vx::Image saved;
    ASSERT_TRUE(vx::loadImageFile(writablePath() + "image_crown.png", saved));
    const vx::Image frame = drawFrame();
    // Points inside each picture, away from its border and written name.
    for (const Vec2& p : {Vec2(300, 775), Vec2(440, 775), Vec2(370, 750), Vec2(250, 660)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const uint8_t* px = saved.at(static_cast<int>(p.x), 1023 - static_cast<int>(p.y));
        ASSERT_EQ(px[3], 255) << "drawn in the picture";
        // The picture lies over the character, its centre on the crown's place.
        const Vec2 shown = c->convertToWorldSpace(c->Crown_Image->getPosition() + p - Vec2(384, 512));
        EXPECT_TRUE(colorNear(pixelAtDesign(frame, shown), vx::Color4B(px[0], px[1], px[2], 255), 3));
    }
}

}  // namespace
