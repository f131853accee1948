// The character wearing the designs: the skeleton and its idle, which saved
// designs show, the background cycle, the menu sprite and the back key.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using vx::Vec2;

// Opens the character scene and checks what it shows and how it answers: the idle, the saved
// designs, the background cycle and the way back to the selection. A design depends on both a
// global flag and a picture file, which writeDesign puts in the writable folder before the scene
// is opened. The tests then move time with advance and step and compare the scene before and
// after.
class Character : public jewellery_test::JewelleryHarness {
  protected:
    // A failed ASSERT ends only this helper, so the calling test goes on without the picture.
    void writeDesign(const char* file) {
        const vx::Image image = solidImage(vx::Color4B(250, 120, 30, 255), 768, 1024);
        ASSERT_TRUE(vx::savePNG(writablePath() + file, image.pixels.data(), 768, 1024, {}));
    }
};

TEST_F(Character, TheSkeletonIdlesOnTrackOne) {
    Character_With_Jewellery* c = openCharacter();
    ASSERT_NE(c->Character, nullptr);
    EXPECT_EQ(c->Character->getPosition(), Vec2(374, -100));
    vx::skel::TrackEntry* idle = c->Character->getCurrent(1);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getAnimation()->getName(), "simple idle");
    EXPECT_TRUE(idle->getLoop());
    // Taken before time moves, so a changed origin shows that the idle is really playing and not
    // merely set.
    const vx::Rect before = c->Character->getBoundingBox();
    advance(1.0f);
    EXPECT_NE(c->Character->getBoundingBox().origin, before.origin) << "she moves";
    EXPECT_EQ(c->Bg_Sprite->getTexture()->getPath(), "char_bg1.png");
}

TEST_F(Character, ADesignShowsOnlyWhenItsFlagIsSetAndItsFileExists) {
    writeDesign("image_crown.png");
    writeDesign("image_breclet.png");
    Character_With_Jewellery* c = openCharacter();
    EXPECT_EQ(c->Crown_Image, nullptr) << "old files from an earlier run";
    EXPECT_EQ(c->Breclet_Image, nullptr);

    // The scene is opened again after the flags are set; the necklace gets a flag but no file, to
    // show that the flag alone is not enough.
    Homecrown = Homebreslet = Homeneckless = 1;
    c = openCharacter();
    ASSERT_NE(c->Crown_Image, nullptr);
    EXPECT_EQ(c->Crown_Image->getPosition(), Vec2(389.025f, 559.829f));
    EXPECT_FLOAT_EQ(c->Crown_Image->getScale(), 1.0f);
    ASSERT_NE(c->Breclet_Image, nullptr);
    EXPECT_EQ(c->Breclet_Image->getPosition(), Vec2(219.799f, 258.335f));
    EXPECT_FLOAT_EQ(c->Breclet_Image->getScale(), 0.4f);
    EXPECT_EQ(c->Neckless_Image, nullptr) << "flag set, but no file";
}

TEST_F(Character, TheBackgroundCyclesAndATapDuringTheSpinStartsItAgain) {
    Character_With_Jewellery* c = openCharacter();
    const char* expected[] = {"char_bg2.png", "char_bg3.png", "char_bg4.png",
                              "char_bg5.png", "char_bg1.png", "char_bg2.png"};
    // Six taps from picture 1 go through 2, 3, 4 and 5, wrap to 1 and end on 2. The picture
    // changes with the tap itself, before the 0.7 seconds pass.
    for (const char* picture : expected) {
        c->Bg_Item->activate();
        EXPECT_EQ(c->Bg_Sprite->getTexture()->getPath(), picture);
        advance(0.7f);
    }
    EXPECT_EQ(c->Bg_No, 2);
    EXPECT_EQ(voices("Tapbutton.mp3"), 6u);

    c->Bg_Item->activate();
    advance(0.15f);
    EXPECT_NE(c->Bg_Item->getRotation(), 0.0f);
    // This tap comes 0.15 seconds into the spin. The turn goes back to 0 but the picture still
    // moves on, so the two taps take Bg_No from 2 through 3 to 4.
    c->Bg_Item->activate();
    EXPECT_EQ(c->Bg_Item->getRotation(), 0.0f) << "the spin starts again";
    EXPECT_EQ(c->Bg_No, 4);
    advance(0.65f);
    EXPECT_NEAR(c->Bg_Item->getScaleY(), 1.0f, 0.02f) << "back, and pulsing again";
    advance(0.3f);
    EXPECT_GT(c->Bg_Item->getScaleY(), 1.05f);
}

TEST_F(Character, TheMenuSpriteReturnsAtOnceAndTheBackKeyDoesNothing) {
    Character_With_Jewellery* c = openCharacter();
    EXPECT_EQ(c->Bg_Menu->getPosition(), Vec2(700, 800));
    EXPECT_EQ(c->Bg_Menu->getTag(), 131313);
    advance(1.0f);
    pressKey();
    EXPECT_EQ(runningLayer<Character_With_Jewellery>(), c);
    tapOn(c->Menu_Sprite.get());
    step();
    EXPECT_NE(runningLayer<jewlery_selection_phase>(), nullptr);
    EXPECT_EQ(voices("Tapbutton.mp3"), 0u) << "no sound";
}

}  // namespace
