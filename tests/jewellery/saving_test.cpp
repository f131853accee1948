// Saving the design: the picture of the design layer per kind (size, alpha,
// content), a second save shown anew, a failed save leaving the flag, and
// the camera's capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/jewellery/JewelleryHarness.h"

namespace {

using jewellery::Panel;
using vx::Vec2;

class Saving : public jewellery_test::JewelleryHarness {
  protected:
    // Design points count y from the bottom and image rows from the top, so the row is turned
    // round: design y 1000 in a picture 1024 high reads row 1024 - 1 - 1000 = 23. The point must
    // lie inside the picture.
    static vx::Color4B at(const vx::Image& image, const Vec2& design) {
        const uint8_t* p =
            image.at(static_cast<int>(design.x), image.height - 1 - static_cast<int>(design.y));
        return vx::Color4B(p[0], p[1], p[2], p[3]);
    }
    vx::Image load(const std::string& file) {
        vx::Image image;
        EXPECT_TRUE(vx::loadImageFile(writablePath() + file, image)) << file;
        return image;
    }
};

TEST_F(Saving, EachKindWritesItsPictureAndFlagThenShowsTheCharacter) {
    struct Case {
        int kind;
        const char* file;
        // Address of the global flag, so the loop reads its value after the save.
        int* flag;
        Panel base;
        Vec2 basePoint;
    };
    const Case cases[] = {
        {1, "image_crown.png", &Homecrown, Panel::Crown, {367, 722}},
        {2, "image_neckless.png", &Homeneckless, Panel::Neckless, {357, 482}},
        {3, "image_breclet.png", &Homebreslet, Panel::Breclet, {341, 605}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        JewelleryDesignView* b = openBoard(c.kind);
        b->panelOf(c.base).Items[1]->activate();
        b->DiamondVerticalPanel_Open(nullptr);
        b->Diamond_Panel.Items[0]->activate();
        // The charm's centre is 28 short of the right edge at 768. The check below at x 760 lies
        // 20 right of that centre, so it shows the charm cut at the border and not dropped.
        b->New_Charm->setPosition(740, 100);  // partly off the board's edge
        vx::LogCapture log;
        b->Next_Item->activate();
        EXPECT_EQ(*c.flag, 1);
        EXPECT_TRUE(log.contains("Image Captured Successfully"));
        const vx::Image image = load(c.file);
        EXPECT_EQ(image.width, 768);
        EXPECT_EQ(image.height, 1024);
        EXPECT_EQ(at(image, Vec2(20, 1000)).a, 0) << "transparent where nothing was drawn";
        EXPECT_EQ(at(image, Vec2(600, 950)).a, 0) << "the statue and background are left out";
        // For the crown this is design point (367, 782), image row 241. A picture written upside
        // down would show what lies at design y 241 there, so the height tells the two apart.
        EXPECT_EQ(at(image, c.basePoint + Vec2(0, 60)).a, 255) << "the base, the right way up";
        EXPECT_EQ(at(image, Vec2(760, 100)).a, 255) << "the charm up to the edge";
        step();
        EXPECT_NE(runningLayer<Character_With_Jewellery>(), nullptr) << "at once";
    }
}

TEST_F(Saving, ASecondSaveIsTheOneTheCharacterShows) {
    JewelleryDesignView* b = openBoard(1);
    b->Crown_Panel.Items[0]->activate();
    b->Next_Item->activate();
    step();
    // Sampled before the second save, because both crowns are written to the same file name.
    const vx::Color4B first = at(load("image_crown.png"), Vec2(367, 760));

    b = openBoard(1);
    b->Crown_Panel.Items[5]->activate();
    b->Next_Item->activate();
    step();
    const vx::Color4B second = at(load("image_crown.png"), Vec2(367, 760));
    // Has to hold before going on: with equal colours the last check could not tell the new
    // picture from the old one.
    ASSERT_NE(first, second) << "two crowns of different colours";
    Character_With_Jewellery* c = runningLayer<Character_With_Jewellery>();
    ASSERT_NE(c->Crown_Image, nullptr);
    // The character lays the whole picture over itself at scale 1.
    const vx::Image frame = drawFrame();
    // The picture is 768 by 1024 and sits on its centre (384, 512), so its point (367, 760) lies
    // 17 left of and 248 above the sprite's position. At scale 1 that offset needs no factor.
    const Vec2 shown = c->convertToWorldSpace(c->Crown_Image->getPosition() + Vec2(367 - 384, 760 - 512));
    // The frame is compared as opaque, with a tolerance of 3 for drawing the picture a second
    // time.
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, shown), vx::Color4B(second.r, second.g, second.b, 255), 3));
}

TEST_F(Saving, AFailedSaveLeavesTheFlagAndTheOldPicture) {
    // A writable folder that cannot be made: a file stands where it should be.
    const std::string blocker = writablePath() + "blocker";
    std::ofstream(blocker) << "x";
    // Changed before the board opens, so the save below already meets a path that leads through a
    // plain file.
    vx::FileUtils::getInstance()->setWritablePath(blocker + "/");
    JewelleryDesignView* b = openBoard(3);
    vx::LogCapture log;
    b->Next_Item->activate();
    EXPECT_EQ(Homebreslet, 0);
    EXPECT_FALSE(log.contains("Image Captured Successfully"));
    EXPECT_TRUE(log.contains("could not be written"));
    step();
    auto* c = runningLayer<Character_With_Jewellery>();
    ASSERT_NE(c, nullptr) << "the character comes all the same";
    // With the flag still 0 and no file in reach, the character has no bracelet sprite, and the
    // scene has to cope with that null.
    EXPECT_EQ(c->Breclet_Image, nullptr);
    vx::FileUtils::getInstance()->setWritablePath(writablePath());
}

TEST_F(Saving, TheCameraCapturesTheScreenAndShowsTheHostsPicture) {
    JewelleryDesignView* b = openBoard(2);
    b->Pendent_Panel.Items[2]->activate();
    b->Camera_Item->activate();
    // Read without a step in between: the capture is on disk when activate() returns.
    const vx::Image screen = load("image_save.png");
    EXPECT_EQ(screen.width, 768);
    EXPECT_EQ(screen.height, 1024);
    // The host's picture is looked for after a short delay, not in the tap itself, so the absence
    // is checked after waiting.
    advance(0.15f);
    EXPECT_EQ(b->Photo_Sprite, nullptr) << "no picture from the host";

    const vx::Image photo = solidImage(vx::Color4B(10, 200, 30, 255), 60, 40);
    // Plays the host's part by putting its file into the writable folder. It must be there before
    // the delay of the second tap has run out.
    ASSERT_TRUE(vx::savePNG(writablePath() + "Camera_ScreenshotUI.png", photo.pixels.data(), 60, 40, {}));
    b->Camera_Item->activate();
    advance(0.15f);
    ASSERT_NE(b->Photo_Sprite, nullptr);
    EXPECT_EQ(b->Photo_Sprite->getParent(), b->Design_Layer.get());
    EXPECT_EQ(b->Photo_Sprite->getLocalZOrder(), 50);
    EXPECT_EQ(b->Photo_Sprite->getPosition(), Vec2(390, 528));
    EXPECT_FLOAT_EQ(b->Photo_Sprite->getScale(), 0.72f);
    // Opening another panel moves the photo far off the board but does not remove it, so the
    // sprite stays valid here.
    b->NecklessVerticalPanel_Open(nullptr);
    EXPECT_EQ(b->Photo_Sprite->getPosition(), Vec2(1e6f, 1e7f));
}

TEST_F(Saving, TheMaskedCaptureKeepsThePictureOnlyWhereTheMaskIsOpaque) {
    JewelleryDesignView* b = openBoard(1);
    vx::Image half = solidImage(vx::Color4B(255, 255, 255, 255), 40, 40);
    // Clears columns 20 to 39 of every row, four bytes a pixel, which leaves the left half of the
    // mask opaque.
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) std::fill_n(&half.pixels[(y * 40 + x) * 4], 4, uint8_t{0});
    vx::Sprite* mask = vx::Sprite::createWithTexture(vx::Texture2D::createWithImage(half));
    // The picture covers its parent from the origin, as a window-size photo does.
    vx::Sprite* picture =
        vx::Sprite::createWithTexture(solidTexture(vx::Color4B(200, 40, 40, 255), 400, 400));
    // The mask covers 280 to 320 on both axes and the picture 0 to 400, so the mask lies wholly
    // inside the picture.
    mask->setPosition(300, 300);
    picture->setPosition(200, 200);
    b->addChild(mask);
    b->addChild(picture);
    // The result gets no parent here, so this reference keeps it alive for the checks.
    vx::RefPtr<vx::Sprite> result(b->maskedSpriteWithSprite(picture, mask, 0, 0));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPosition(), Vec2(300, 300));
    EXPECT_EQ(mask->getPosition(), Vec2(300, 300)) << "put back";
    EXPECT_EQ(picture->getPosition(), Vec2(200, 200));
    const vx::Image saved = load("Photo_click_0.png");
    // The file has the mask's width, 40, not the picture's 400.
    ASSERT_EQ(saved.width, 40);
    // Column 5 falls in the opaque half and column 35 in the clear one. The mask is split from
    // left to right, so the row's direction does not matter.
    EXPECT_EQ(saved.at(5, 20)[3], 255);
    EXPECT_EQ(saved.at(5, 20)[0], 200) << "the picture's colour";
    EXPECT_EQ(saved.at(35, 20)[3], 0) << "cut away where the mask is clear";
}

}  // namespace
