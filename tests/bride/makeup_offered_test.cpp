// The makeup scene's offered routines, which nothing in the game calls yet:
// the masked cut of the scene, the jump and the eyes placed from the last touch.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "tests/bride/MakeupHarness.h"

namespace {

using makeup::Face;
using makeup_test::MakeupHarness;
using vx::Vec2;

// Calls three of the scene's routines directly instead of reaching them through taps, and checks
// where each leaves its sprite. The masked cut is also checked through the files it writes.
class MakeupOffered : public MakeupHarness {};

TEST_F(MakeupOffered, TheMaskedCutShowsWhatStoodUnderTheMask) {
    enter();
    vx::Sprite* picture = vx::Sprite::createWithTexture(solidTexture(vx::Color4B(255, 0, 0, 255), 80, 80));
    view->addChild(picture, 1000);
    picture->setPosition(600, 900);
    // The mask is not part of the scene; it only names where to cut.
    vx::Sprite* mask = vx::Sprite::createWithTexture(solidTexture(vx::Color4B(255, 255, 255, 255), 40, 40));
    mask->setPosition(300, 300);

    vx::Sprite* cut = view->maskedSpriteWithSprite(picture, mask, 300, 300);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), vx::Size(40, 40));
    EXPECT_EQ(cut->getPosition(), Vec2(300, 300));
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "FullIMage.png"));
    vx::Image saved;
    ASSERT_TRUE(vx::loadImageFile(writablePath() + "Character_BDay.png", saved));
    ASSERT_EQ(saved.width, 40);
    // The centre and two points near opposite corners of the 40 by 40 cut; red at all three means
    // the picture filled the mask's whole square.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{2, 2}, std::pair{37, 37}}) {
        const uint8_t* p = saved.at(x, y);
        EXPECT_GE(p[0], 250) << x << "," << y;
        EXPECT_LE(p[1], 5) << x << "," << y;
    }

    // The cut moves the picture to the mask's place, and it stays there until frames run.
    EXPECT_EQ(picture->getPosition(), Vec2(300, 300));
    step(2);
    EXPECT_EQ(picture->getPosition(), Vec2(600, 900)) << "the picture goes back at once";
}

TEST_F(MakeupOffered, JumpingHopsOnTheSpot) {
    enter();
    vx::Sprite* lips = view->face(Face::Lips);
    const Vec2 home = lips->getPosition();
    view->Jumping(lips);
    // Halfway through the hop, so the sprite is well above its place; 1.05 s in all sees it land.
    advance(0.5f);
    EXPECT_GT(lips->getPositionY(), home.y + 10);
    advance(0.55f);
    EXPECT_EQ(lips->getPosition(), home);
}

TEST_F(MakeupOffered, EyeRotatePlacesTheEyesFromTheLastTouch) {
    enter();
    touchDown(view->convertToWorldSpace(Vec2(500, 900)));
    touchUp(view->convertToWorldSpace(Vec2(500, 900)));
    view->Eye_Rotate(Vec2(0, 0));
    const Vec2 rest = view->eyeRest();
    // The eyes move by 0.017 of the touch's distance from (384, 512): a touch at (500, 900) is 116
    // and 388 away, which gives shifts of about 1.97 and 6.6. The (0, 0) passed in plays no part
    // in the result.
    EXPECT_NEAR(view->face(Face::Eyeball)->getPositionX(), rest.x + 116 * 0.017f, 0.01f);
    EXPECT_NEAR(view->face(Face::Eyeball)->getPositionY(), rest.y + 388 * 0.017f, 0.01f);
}

}  // namespace
