// The leg photo frame: what every start builds and writes, the visible camera
// item that does nothing, the hidden one reached by calling its action (the
// legs captured, the scene still free while the host's photo is awaited),
// the frame shown when the photo comes (one frame after Photo_Capture is
// seen) and holding the modal flag until save or back, each save a new file
// named by the "Tag_No" it stores, a photo that is not there, and a folder
// that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "footspa/LevelScreenFootSpa.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Vec2;
using namespace leg;

// The host's part is played by hand here: a file is written where the photo is expected and
// Photo_Capture is raised. The tests then read the frame's scale (0 closed, 1 open), the modal
// flag and the files left in the writable folder.
class LegPhoto : public footspa_test::LegHarness {
  protected:
    bool exists(const std::string& name) const { return std::filesystem::exists(writablePath() + name); }
    // One flat colour over the full 768 x 1024 design, so a single pixel of a saved picture is
    // enough to recognise it.
    void writeHostPhoto() const {
        writeWindowPicture(writablePath() + "Camera_Screen_Full_main.png", vx::Rect(0, 0, 768, 1024),
                           {90, 140, 200, 255});
    }
    // The hidden camera item's action, then the host's photo reported.
    void openFrame(PlayArea* s) {
        // The order matters: the camera's action begins the wait, and a photo reported without it
        // is not taken up. Of the two last frames the first sees the flag and the second opens the
        // frame.
        s->Camera_Action(s->hiddenCameraButton.get());
        step();
        Photo_Capture = true;
        step(2);
    }
    static std::size_t clicks() { return plays("0. other button.mp3"); }
    // Takes a design point as a pixel, so the file must hold one pixel per point and contain it.
    // Design y counts from the bottom and image rows from the top: in a picture 1024 high, y = 600
    // is row 1024 - 1 - 600 = 423.
    vx::Color4B filePixel(const std::string& name, const Vec2& design) const {
        vx::Image image;
        // A file that cannot be loaded gives an odd colour with alpha 4, so a check for a clear
        // pixel fails instead of passing by default.
        if (!vx::loadImageFile(writablePath() + name, image)) return {1, 2, 3, 4};
        const uint8_t* p =
            image.at(static_cast<int>(design.x), image.height - 1 - static_cast<int>(design.y));
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(LegPhoto, EveryStartBuildsTheFrameClosedAndWritesItsSettings) {
    // Both keys get values other than the expected ones first, so finding 1 later proves that
    // entering the scene wrote them.
    vx::UserDefault::getInstance()->setIntegerForKey("Body_No", 3);
    vx::UserDefault::getInstance()->setIntegerForKey("GestureTag", 7);
    CurrentView = 3;
    PlayArea* s = enterLegs();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storedInt("Img_No"), CurrentView);
    EXPECT_EQ(storedInt("Body_No"), 1) << "whatever tone was chosen last";
    EXPECT_EQ(storedInt("GestureTag"), 1);
    ASSERT_NE(s->frameLayer, nullptr);
    EXPECT_EQ(s->frameLayer->getParent(), s);
    EXPECT_EQ(s->frameLayer->getLocalZOrder(), 100);
    // The frame is in the scene from the start and is closed by its scale, so its parts can be
    // checked without opening it.
    EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0);
    EXPECT_EQ(picture(s->frameBackground.get()), "black-images.png");
    ASSERT_NE(s->frameSticker, nullptr);
    EXPECT_EQ(s->frameSticker->getTag(), 1);
    EXPECT_EQ(s->frameSticker->getPosition(), Vec2(384, 512));
    vx::Node* close = s->frameSticker->getChildByTag(1);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    const struct {
        Vec2 at;
        float rotation;
    } legs[2] = {{{654, 170}, -60}, {{114, 170}, 60}};
    for (Side side : {kLeft, kRight}) {
        vx::Sprite* photo = s->frameLegPhotos[side].get();
        ASSERT_NE(photo, nullptr);
        // Both photos show the same picture until the camera's captures replace it.
        EXPECT_EQ(picture(photo), "Hand_1.png");
        EXPECT_EQ(photo->getPosition(), legs[side].at);
        EXPECT_FLOAT_EQ(photo->getScaleX(), 0.6f);
        EXPECT_FLOAT_EQ(photo->getRotation(), legs[side].rotation);
    }
    EXPECT_EQ(s->frameSaveButton->getTag(), 50005);
    EXPECT_EQ(s->frameBackButton->getTag(), 50006);
    EXPECT_EQ(s->frameSaveMenu->getPosition(), Vec2(720, 975));
    EXPECT_EQ(s->frameBackMenu->getPosition(), Vec2(630, 975));
    EXPECT_EQ(s->frameSaveMenu->getLocalZOrder(), 9);
    EXPECT_EQ(normalPicture(s->frameBackButton.get()), "setting_back.png");
}

TEST_F(LegPhoto, TheVisibleCameraDoesNothingAndTheHiddenOneIsDeafUnderAPopup) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    // The count of clicks and the absence of the capture file together show that the tap started
    // nothing.
    tapOn(s->cameraButton.get());
    step();
    EXPECT_EQ(clicks(), 0u);
    EXPECT_FALSE(exists("Left_Hand_Image_Save.png"));
    isMultiLanguagePopupOpen = true;
    s->Camera_Action(s->hiddenCameraButton.get());
    EXPECT_EQ(clicks(), 0u);
    EXPECT_FALSE(exists("Left_Hand_Image_Save.png"));
    // The flag is a global, so it is put back for whatever runs next.
    isMultiLanguagePopupOpen = false;
}

TEST_F(LegPhoto, TheHiddenCameraCapturesBothLegsAndTheSceneStaysFreeWhileThePhotoIsAwaited) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    s->Camera_Action(s->hiddenCameraButton.get());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FALSE(s->rightLegLayer->isVisible()) << "shown for its capture only";
    // at is where the photo stands in the frame, leg a design point that lies on the drawn leg in
    // the capture: for the left leg 377 * 0.85 + 30 = 350.45 and 391 * 0.85 + 101 = 433.35, read
    // as pixel (350, 433).
    const struct {
        const char* file;
        Vec2 at, leg;
    } captured[2] = {{"Left_Hand_Image_Save.png", {609, 260}, {377 * 0.85f + 30, 391 * 0.85f + 101}},
                     {"Right_Hand_Image_Save.png", {159, 260}, {374 * 0.85f - 10, 379 * 0.85f + 101}}};
    for (Side side : {kLeft, kRight}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(exists(captured[side].file));
        EXPECT_GT(filePixel(captured[side].file, captured[side].leg).a, 0) << "the leg is in it";
        // A point away from the leg must be clear, so neither the background nor the panels were
        // drawn into the capture.
        EXPECT_EQ(filePixel(captured[side].file, Vec2(700, 50)).a, 0) << "the leg alone";
        vx::Sprite* photo = s->frameLegPhotos[side].get();
        EXPECT_EQ(picture(photo), writablePath() + captured[side].file);
        EXPECT_EQ(photo->getPosition(), captured[side].at);
        EXPECT_FLOAT_EQ(photo->getScaleY(), 0.45f);
    }
    // Photo_Capture is never raised here, so two seconds of waiting must neither open the frame
    // nor lock the scene.
    advance(2.0f);
    EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0);
    EXPECT_FALSE(isMultiLanguagePopupOpen) << "nothing shows, nothing is locked";
    tapOn(s->settingsButton.get());
    EXPECT_NE(waitFor<LevelScreenFootSpa>(0.5f), nullptr) << "the gear still goes home";
}

TEST_F(LegPhoto, ThePhotoOpensTheFrameAFrameAfterItIsSeenAndTheFlagHoldsUntilSaveOrBack) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "back");
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        writeHostPhoto();
        // Starting from 0 makes the later check plain: a save must leave a positive number and
        // back must leave 0.
        vx::UserDefault::getInstance()->setIntegerForKey("Tag_No", 0);
        s->Camera_Action(s->hiddenCameraButton.get());
        step();
        Photo_Capture = true;
        // This frame only takes note of the photo: it lowers Photo_Capture, while the scale and
        // the modal flag change in the next one.
        step();
        EXPECT_FALSE(Photo_Capture) << "seen";
        EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0) << "one frame before";
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        step();
        EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 1) << "open";
        EXPECT_TRUE(isMultiLanguagePopupOpen);
        EXPECT_EQ(picture(s->frameSticker.get()), writablePath() + "Camera_Screen_Full_main.png");
        for (auto& hint : s->toeHints) EXPECT_FALSE(hint->isVisible());

        // The flag holds: the gear and the panels wait for the frame.
        advance(1.0f);
        tapOn(s->settingsButton.get());
        step();
        // The gear was tapped with the frame open, so the legs must still be running.
        ASSERT_EQ(runningLayer<PlayArea>(), s);
        EXPECT_TRUE(isMultiLanguagePopupOpen);

        const std::size_t before = clicks();
        tapOn(save ? s->frameSaveButton.get() : s->frameBackButton.get());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        const int n = storedInt("Tag_No");
        // n is positive exactly when the save button was used.
        EXPECT_EQ(n > 0, save);
        if (save) {
            EXPECT_TRUE(exists("Full_Image_Save_" + std::to_string(n) + ".png"));
            const vx::Color4B photo =
                filePixel("Full_Image_Save_" + std::to_string(n) + ".png", Vec2(384, 600));
            EXPECT_TRUE(colorNear(photo, {90, 140, 200, 255}, 2)) << "the host's photo as the sticker";
            // The save button stands at (720, 975). Its pixel must equal one further along the
            // same row, where no button stands, so the menu was hidden while the picture was
            // taken; the check after it sees it shown again.
            EXPECT_EQ(filePixel("Full_Image_Save_" + std::to_string(n) + ".png", Vec2(720, 975)),
                      filePixel("Full_Image_Save_" + std::to_string(n) + ".png", Vec2(384, 975)))
                << "the buttons are not in it";
            EXPECT_TRUE(s->frameSaveMenu->isVisible());
        }
        // The same tap that did nothing under the open frame now leaves the scene, since the flag
        // was released.
        tapOn(s->settingsButton.get());
        EXPECT_NE(waitFor<LevelScreenFootSpa>(0.5f), nullptr) << "the gear answers again";
    }
}

TEST_F(LegPhoto, EachSaveWritesANewFileAndEarlierOnesStay) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    writeHostPhoto();
    std::vector<int> saved;
    for (int k = 0; k < 3; ++k) {
        // Opened anew on every round, because a save closes the frame.
        openFrame(s);
        ASSERT_FLOAT_EQ(s->frameLayer->getScale(), 1);
        s->Camera_Action(s->frameSaveButton.get());
        saved.push_back(storedInt("Tag_No"));
    }
    for (std::size_t k = 0; k < saved.size(); ++k) {
        EXPECT_GE(saved[k], 1);
        EXPECT_LE(saved[k], 100000);
        EXPECT_TRUE(exists("Full_Image_Save_" + std::to_string(saved[k]) + ".png")) << k;
        // Each number is compared with those before it; together with the files found after the
        // last save this shows that no save wrote over an earlier one.
        for (std::size_t j = 0; j < k; ++j) EXPECT_NE(saved[k], saved[j]) << "a new name";
    }
}

TEST_F(LegPhoto, APhotoThatIsNotThereLeavesTheFrameClosedAndEndsTheWait) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    s->Camera_Action(s->hiddenCameraButton.get());
    // Someone else holds the modal flag meanwhile: the frame leaves it alone.
    isMultiLanguagePopupOpen = true;
    // No host photo has been written, so raising the flag next leads to a file that cannot be
    // found, and the log must name it.
    vx::LogCapture log;
    Photo_Capture = true;
    // One frame more than opening takes, so a frame that opened late would be caught.
    step(3);
    EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(log.contains("Camera_Screen_Full_main.png"));
    // The wait is over: a later photo finds nobody waiting.
    writeHostPhoto();
    Photo_Capture = true;
    step(3);
    // Still up because nothing is waiting to take it: the failed photo ended the wait even though
    // a good file is there now.
    EXPECT_TRUE(Photo_Capture);
    EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0);
    // Both globals were left raised on purpose and are lowered by hand for the next test.
    Photo_Capture = false;
    isMultiLanguagePopupOpen = false;
}

TEST_F(LegPhoto, AFolderThatCannotBeWrittenLeavesTagNoAlone) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    writeHostPhoto();
    openFrame(s);
    ASSERT_FLOAT_EQ(s->frameLayer->getScale(), 1);
    // Set after the frame is open and just before the save, so 77 can only change through the save
    // itself.
    vx::UserDefault::getInstance()->setIntegerForKey("Tag_No", 77);
    const std::string folder = writablePath();
    vx::LogCapture log;
    vx::FileUtils::getInstance()->setWritablePath("/nonexistent-writable/");
    s->Camera_Action(s->frameSaveButton.get());
    // Put back before the checks, so that only the save meets the folder that does not exist.
    vx::FileUtils::getInstance()->setWritablePath(folder);
    EXPECT_EQ(storedInt("Tag_No"), 77);
    EXPECT_TRUE(log.contains("not saved"));
    // The failed save still ends the frame and gives up the modal flag, otherwise the scene would
    // stay locked.
    EXPECT_FLOAT_EQ(s->frameLayer->getScale(), 0) << "closed all the same";
    EXPECT_FALSE(isMultiLanguagePopupOpen);
}

}  // namespace
