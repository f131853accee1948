// The photo scene: backgrounds, the capture and its pop-up, the saved files,
// the input timings and a capture that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/Globals.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "salon/Camera_fnal_main.h"
#include "tests/salon/DressupHarness.h"

namespace {

using salon_test::picture;

class PhotoScene : public salon_test::DressupHarness {
  protected:
    static constexpr float kStartLock = 3.0f;

    Camera_fnal_main* openPhoto() {
        enter(salon::photoScene());
        return photo();
    }
    Camera_fnal_main* photo() const { return runningLayer<Camera_fnal_main>(); }
    // Open, and past the start's 3 s without input.
    Camera_fnal_main* openAndWait() {
        Camera_fnal_main* p = openPhoto();
        advance(kStartLock + kFrame);
        return p;
    }
    std::string file(const char* name) const { return writablePath() + name; }
    bool loaded(const char* name, vx::Image& image) const { return vx::loadImageFile(file(name), image); }
    // A pixel of a saved picture at a design point (origin lower left).
    static vx::Color4B at(const vx::Image& image, float x, float y) {
        return pixel(image, static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }
    // Takes a photo and waits out the pop-up's spin-in and the 1.1 s lock.
    void takePhoto() {
        tapOn(photo()->cameraButton());
        advance(1.2f);
    }
    void closePopup() {
        Camera_fnal_main* p = photo();
        // The close button as the child sees it once the pop-up has spun in.
        tapOn(p->photoClose());
        step();
    }
};

TEST_F(PhotoScene, ThreeBackgroundTapsComeBackToTheFirst) {
    Camera_fnal_main* p = openAndWait();
    EXPECT_EQ(picture(p->photoBackground()), "Background_1.png");
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 2);
    tapOn(p->backgroundButton());  // the squash still runs: ignored
    EXPECT_EQ(p->backgroundNumber(), 2);
    advance(0.4f + kFrame);
    for (int expected : {3, 1}) {
        tapOn(p->backgroundButton());
        advance(0.4f + kFrame);
        EXPECT_EQ(p->backgroundNumber(), expected);
    }
    EXPECT_EQ(picture(p->photoBackground()), "Background_1.png");
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 3u);
    // The parked item never answers, the back key does nothing.
    p->spareCameraItem()->activate();
    EXPECT_EQ(p->backgroundNumber(), 1);
    pressKey();
    step();
    EXPECT_EQ(photo(), p);
}

TEST_F(PhotoScene, TheSavedPhotoIsUprightWithoutButtonsWhileTheScreenStaysAsItWas) {
    Camera_fnal_main* p = openAndWait();
    const vx::Image before = drawFrame();
    // Shoes beside the body: squashed on screen at y 193, upright at 113.
    const vx::Color4B shoes = pixelAtDesign(before, vx::Vec2(220, 193));
    const vx::Vec2 camera = p->cameraButton()->getPosition();
    const vx::Color4B cameraSeen = pixelAtDesign(before, seen(p->cameraButton()));

    // The advertisement's squash of the scene stays out of the photo too.
    running()->setScaleY(0.91f);
    tapOn(p->cameraButton());
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    running()->setScaleY(1);
    EXPECT_EQ(effectPlays("Camera Click.mp3").size(), 1u);
    vx::Image saved;
    ASSERT_TRUE(loaded(Camera_fnal_main::kCaptureFile, saved));
    EXPECT_EQ(saved.width, 768);
    EXPECT_EQ(saved.height, 1024);
    EXPECT_TRUE(colorNear(at(saved, 220, 113), shoes));
    EXPECT_FALSE(colorNear(at(saved, 220, 193), shoes));
    // No camera button where it stands, only what is behind it.
    EXPECT_FALSE(colorNear(at(saved, camera.x, camera.y), cameraSeen, 8));
    EXPECT_TRUE(colorNear(at(saved, camera.x, camera.y), at(saved, camera.x - 80, camera.y)));

    EXPECT_FLOAT_EQ(p->getScaleY(), 0.8f);
    EXPECT_TRUE(p->menuButton()->isVisible());
    EXPECT_TRUE(p->cameraButton()->isVisible());
    EXPECT_FALSE(p->photoPopupOpen());  // the pop-up follows on the next frame
    step();
    EXPECT_TRUE(p->photoPopupOpen());
    ASSERT_NE(p->photoFrame(), nullptr);
    EXPECT_EQ(p->photoFrame()->getTag(), 1);
    EXPECT_EQ(p->photoPicture()->getTexture()->getPath(), file(Camera_fnal_main::kCaptureFile));
    EXPECT_EQ(hostCalls("adshow"), 0u);
    vx::Image framed;
    ASSERT_TRUE(loaded(Camera_fnal_main::kFramedFile, framed));
    EXPECT_EQ(framed.width, 768);
    // The backdrop and the close button stay out of the framed picture:
    // above the photo, inside the frame's opening, nothing was drawn.
    EXPECT_TRUE(colorNear(at(framed, 384, 985), vx::Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(at(framed, 50, 992), at(framed, 130, 1010)));
    EXPECT_TRUE(p->photoBackdrop()->isVisible());
    EXPECT_TRUE(p->photoClose()->isVisible());
    advance(0.6f);
    EXPECT_NEAR(p->photoFrame()->getScaleX(), 0.79f, 1e-3);
    EXPECT_NEAR(p->photoFrame()->getScaleY(), 0.8f, 1e-3);
}

TEST_F(PhotoScene, ASecondPhotoRebuildsThePopupAndOverwritesBothFiles) {
    Camera_fnal_main* p = openAndWait();
    takePhoto();
    vx::Sprite* firstFrame = p->photoFrame();
    vx::Image first, firstFramed;
    ASSERT_TRUE(loaded(Camera_fnal_main::kCaptureFile, first));
    ASSERT_TRUE(loaded(Camera_fnal_main::kFramedFile, firstFramed));
    // Only the close button answers while the pop-up is open.
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 1);
    closePopup();
    EXPECT_FALSE(p->photoPopupOpen());
    EXPECT_EQ(p->photoFrame()->getScaleX(), 0);
    advance(3.0f);  // the buttons answer 4 s after the camera tap
    tapOn(p->backgroundButton());
    advance(0.5f);
    ASSERT_EQ(p->backgroundNumber(), 2);
    takePhoto();
    EXPECT_NE(p->photoFrame(), firstFrame);
    int frames = 0;
    for (vx::Node* child : p->getChildren())
        if (child->getTag() == 1 && picture(dynamic_cast<vx::Sprite*>(child)) == "PSV_Frame_1.png") ++frames;
    EXPECT_EQ(frames, 1);
    vx::Image second, secondFramed;
    ASSERT_TRUE(loaded(Camera_fnal_main::kCaptureFile, second));
    ASSERT_TRUE(loaded(Camera_fnal_main::kFramedFile, secondFramed));
    EXPECT_FALSE(colorNear(at(second, 30, 30), at(first, 30, 30)));
    EXPECT_FALSE(colorNear(at(secondFramed, 120, 300), at(firstFramed, 120, 300)));
}

TEST_F(PhotoScene, InputWaitsThreeSecondsAtTheStartAndAfterEachPhoto) {
    Camera_fnal_main* p = openPhoto();
    EXPECT_FALSE(dispatcher()->isEnabled());
    step(framesFor(kStartLock) - 2);
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 1);
    step();
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 2);
    advance(0.5f);

    // The tap's frame is frame 0: input is back from frame 67 (1.1 s), the
    // buttons from frame 241 (4 s); a tap in the frame a timer ends is
    // handled before it.
    tapOn(p->cameraButton());
    step(65);
    tapOn(p->photoClose());  // frame 66: still locked
    EXPECT_TRUE(p->photoPopupOpen());
    tapOn(p->photoClose());
    EXPECT_FALSE(p->photoPopupOpen());
    step(240 - 67 - 1);
    tapOn(p->backgroundButton());  // frame 240: still off
    EXPECT_EQ(p->backgroundNumber(), 2);
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 3);
}

// A capture that cannot be written: no pop-up and no older photo passed off
// as the new one; the scene stays usable with its timings.
TEST_F(PhotoScene, AnUnwritableCaptureShowsNoPopupAndNoStalePhoto) {
    Camera_fnal_main* p = openAndWait();
    takePhoto();
    closePopup();
    advance(3.0f);
    vx::Image old;
    ASSERT_TRUE(loaded(Camera_fnal_main::kCaptureFile, old));
    // The writes go through a temporary beside the file: a folder in its
    // place makes both saves fail and leaves the old files as they were.
    ASSERT_EQ(::mkdir(file(".Phase4_Image_Save.png.tmp").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(file(".Image_Save.png.tmp").c_str(), 0755), 0);
    vx::Sprite* oldFrame = p->photoFrame();
    tapOn(p->cameraButton());
    step();
    EXPECT_FALSE(p->photoPopupOpen());
    EXPECT_EQ(p->photoFrame(), oldFrame);
    EXPECT_EQ(p->photoFrame()->getScaleX(), 0);
    step(framesFor(1.1f));
    EXPECT_TRUE(dispatcher()->isEnabled());
    advance(3.0f);
    tapOn(p->backgroundButton());  // usable again
    EXPECT_EQ(p->backgroundNumber(), 2);
}

TEST_F(PhotoScene, HomeStopsTheEffectsAndGoesToTheHubAfterTheAdvertisement) {
    Camera_fnal_main* p = openAndWait();
    const float scale = p->menuButton()->getScaleX();
    tapOn(p->menuButton());
    EXPECT_FALSE(dispatcher()->isEnabled());
    bool stoppedAll = false;
    for (const vx::AudioLogEntry& e : audio().log().entries())
        if (e.kind == vx::AudioLogEntry::Kind::StopAllEffects) stoppedAll = true;
    EXPECT_TRUE(stoppedAll);
    EXPECT_EQ(effectPlays("Other button.mp3").size(), 1u);
    step(framesFor(0.4f) - 2);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    step(2);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    // The grow step ends a tenth above the scale at the tap.
    EXPECT_NEAR(p->menuButton()->getScaleX(), scale + 0.1f, 0.01f);
    advance(0.3f);
    EXPECT_EQ(photo(), nullptr);
}

TEST_F(PhotoScene, MembersNothingCallsDoWhatTheySay) {
    Camera_fnal_main* p = openAndWait();
    ScalePixels = 91;
    p->ScaleMyView_Init();
    EXPECT_FLOAT_EQ(p->getScaleY(), 0.91f);
    EXPECT_EQ(p->getAnchorPoint(), vx::Vec2(0.5f, 1));
    ScalePixels = -80;
    IsScaleWithAnimation = true;
    p->ScaleMyView();
    advance(0.6f);
    EXPECT_FLOAT_EQ(p->getScaleY(), 0.8f);
    EXPECT_EQ(p->getAnchorPoint(), vx::Vec2(0.5f, 0));
    EXPECT_FALSE(IsScaleWithAnimation);
    p->ScaleMyView();  // without the flag: nothing
    ScalePixels = 100;

    p->hidebanneradd();
    EXPECT_EQ(hostCalls("adhide"), 1u);
    p->DisableKeyBack();
    EXPECT_FALSE(p->keyListener()->isEnabled());

    // Check: "BackToPicView" 1 shows the buttons and the banner, then 10.
    vx::UserDefault* store = vx::UserDefault::getInstance();
    store->setIntegerForKey("BackToPicView", 1);
    p->Check();
    EXPECT_EQ(hostCalls("adshow"), 1u);
    EXPECT_EQ(store->getIntegerForKey("BackToPicView"), 10);
    // "Photo_Take" 1 frames the host's picture, which blocks the buttons.
    vx::Image host = solidImage(vx::Color4B(10, 200, 30, 255), 64, 64);
    ASSERT_TRUE(
        vx::savePNG(file(Camera_fnal_main::kHostPhotoFile), host.pixels.data(), host.width, host.height, {}));
    store->setIntegerForKey("Photo_Take", 1);
    p->Check();
    EXPECT_TRUE(p->hostViewOpen());
    EXPECT_EQ(store->getIntegerForKey("Photo_Take"), 10);
    EXPECT_EQ(p->gettouches().size(), 3u);
    vx::Image framed;
    EXPECT_TRUE(loaded(Camera_fnal_main::kFramedFile, framed));
    tapOn(p->backgroundButton());
    EXPECT_EQ(p->backgroundNumber(), 1);
    // "Photo_Take" 3 re-enables the buttons after 3 s, without a banner.
    p->disbale_buttons();
    store->setIntegerForKey("Photo_Take", 3);
    p->Check();
    EXPECT_EQ(store->getIntegerForKey("Photo_Take"), 10);
    EXPECT_EQ(hostCalls("adshow"), 2u);
    EXPECT_FALSE(p->cameraButton()->isEnabled());
    advance(3.0f + kFrame);
    EXPECT_TRUE(p->cameraButton()->isEnabled());
}

}  // namespace
