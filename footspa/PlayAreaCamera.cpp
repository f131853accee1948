// The leg photo frame: built closed at every start, opened by the hidden
// camera item, shown once the host's photo has come, saved to the gallery or
// closed. While the frame waits for the host nothing else is locked: the
// modal flag is raised only when the frame shows.
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "footspa/PlayArea.h"

using namespace vx;
using namespace leg;

namespace {

// A window-size picture of the node alone (null without a render target).
RenderTarget* capture(Node* node) {
    // The picture covers the whole window, so the node keeps its place on screen in it. A null
    // node gives back the target with nothing drawn.
    const Size win = Director::getInstance()->getWinSize();
    RenderTarget* target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target || !node) return target;
    target->begin();
    target->drawNode(node);
    target->end();
    // Queued drawing has to run before the return, since the callers change visibility back
    // straight afterwards.
    Renderer::getInstance().flush();
    return target;
}

// Wraps one item in a menu of its own, placed at a design point, with the same picture for normal
// and pressed. A missing frame, item or menu gives null and leaves menuOut as it was; it is
// written only once the menu hangs in the frame.
MenuItemImage* frameButton(Layer* frame, const char* picture, int tag, const Vec2& at, RefPtr<Menu>* menuOut,
                           MenuItem::Callback action) {
    MenuItemImage* item = frame ? MenuItemImage::create(picture, picture, std::move(action)) : nullptr;
    if (!item) return nullptr;
    item->setTag(tag);
    item->setScale(designScale().avg);
    Menu* menu = Menu::createWithItem(item);
    if (!menu) return nullptr;
    menu->setPosition(designPoint(at));
    frame->addChild(menu, kFrameButtonZ);
    *menuOut = menu;
    return item;
}

}  // namespace

// Builds the frame from optional parts: a picture that fails to load leaves its pointer null and
// the rest is still built. The later methods therefore test each pointer before using it.
void PlayArea::Create_CameraLayer() {
    const DesignScale d = designScale();
    // 1.
    touches.clear();
    touches.reserve(kTouchesCapacity);
    // 2.
    frameLayer = Layer::create();
    if (frameLayer) addChild(frameLayer.get(), kFrameZ);
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kImageNoKey, CurrentView);
    store->flush();
    store->setIntegerForKey(kBodyKey, 1);
    store->flush();
    Layer* frame = frameLayer.get();
    // 3.
    frameBackground = frame ? Sprite::create(kFrameBackground) : nullptr;
    if (frameBackground) {
        frameBackground->setPosition(designPoint(kCentre));
        frameBackground->setScale(d.sx, d.sy);
        frame->addChild(frameBackground.get());
    }
    // 4. The counter restarts, so the frame's sticker takes tag 1.
    QELGestureSprite::ReloadGestures();
    frameSticker = frame ? QELGestureSprite::create(kFrameBackground, kFrameStickerClose) : nullptr;
    if (frameSticker) {
        frameSticker->setPosition(designPoint(kCentre));
        frameSticker->setScale(d.avg);
        frame->addChild(frameSticker.get());
        frameSticker->HideCloseButton();
    }
    // 5.
    for (Side side : {kLeft, kRight}) {
        // The left leg starts at (384 + 270, 170) = (654, 170) with scale 0.6 of (sx, sy);
        // captureLeg later moves it to (609, 260) at 0.45. The rotation is set here alone.
        const FrameLegPhoto& photo = kFrameLegPhoto[side];
        frameLegPhotos[side] = frame ? Sprite::create(kFrameLegPicture) : nullptr;
        if (!frameLegPhotos[side]) continue;
        frameLegPhotos[side]->setPosition(designPoint(photo.at));
        frameLegPhotos[side]->setScale(photo.scale * d.sx, photo.scale * d.sy);
        frameLegPhotos[side]->setRotation(photo.rotation);
        frame->addChild(frameLegPhotos[side].get());
    }
    // Scale 0 is what "closed" means for the frame: the children stay attached with their own
    // places and scales, and GetPhoto opens them all by setting 1.
    if (frame) frame->setScale(0);
    // 6.
    auto action = [this](Ref* item) { Camera_Action(item); };
    frameSaveButton =
        frameButton(frame, kFrameSavePicture, kFrameSaveTag, kFrameSaveAt, &frameSaveMenu, action);
    frameBackButton =
        frameButton(frame, kFrameBackPicture, kFrameBackTag, kFrameBackAt, &frameBackMenu, action);
}

// Shared by the hidden camera item and both frame buttons, told apart by tag. Other tags,
// kCameraTag among them, do nothing.
void PlayArea::Camera_Action(Ref* item) {
    switch (tagOf(item)) {
        case kHiddenCameraTag: {
            // The flag is also up while the frame shows, so a second tap cannot restart the
            // capture behind it.
            if (isMultiLanguagePopupOpen) return;
            // 1, 2.
            playSFX(kPanelClick);
            // Polls until Photo_Capture is set; Start_Schedule removes itself by this same key, so
            // the two strings must match.
            schedule([this](float) { Start_Schedule(); }, "Start_Schedule");
            // 3.
            if (frameSticker) {
                // The sticker outlives each opening, so a move, resize or turn left from the last
                // one is undone here.
                frameSticker->setPosition(designPoint(kCentre));
                frameSticker->setScale(designScale().avg);
                frameSticker->setRotation(0);
            }
            // 4. The modal flag and the hints wait for the frame to show (GetPhoto).
            Set_HandPhoto();
            break;
        }
        case kFrameSaveTag:
            saveFrame();
            break;
        case kFrameBackTag:
            playSFX(kPanelClick);
            closeFrame();
            break;
        default:
            break;
    }
}

void PlayArea::Set_HandPhoto() {
    captureLeg(kLeft);
    captureLeg(kRight);
}

// Saves one leg's layer to a file and shows that file in the frame. The file name is the same at
// each capture, so the texture cache is emptied first; otherwise the sprite could be given the
// earlier picture.
void PlayArea::captureLeg(Side side) {
    TextureCache::getInstance()->removeAllTextures();
    Layer* layer = legLayer(side);
    Sprite* photo = frameLegPhotos[side].get();
    if (!layer) return;
    // A hidden layer would not be drawn, so the leg is shown just for the capture. Its visibility
    // is put back before the save, which can return early.
    const bool wasVisible = layer->isVisible();
    layer->setVisible(true);
    RenderTarget* target = capture(layer);
    layer->setVisible(wasVisible);
    const FrameLegPhoto& place = kFrameLegPhoto[side];
    if (!target || !target->saveToFile(place.file, true)) {
        log("PlayArea: %s not saved", place.file);
        return;
    }
    // Checked only now, so the file is written even without a sprite to show it.
    if (!photo) return;
    photo->setTexture(FileUtils::getInstance()->getWritablePath() + place.file);
    const DesignScale d = designScale();
    photo->setPosition(designPoint(place.capturedAt));
    photo->setScale(place.capturedScale * d.sx, place.capturedScale * d.sy);
}

// Turns the host's signal into a single GetPhoto call: the flag is lowered first, the work is put
// off by a zero-delay timer, then the polling stops.
void PlayArea::Start_Schedule() {
    if (!Photo_Capture) return;
    Photo_Capture = false;
    scheduleOnce([this](float) { GetPhoto(); }, 0, "GetPhoto");
    unschedule("Start_Schedule");
}

// The host's photo has a fixed name too, hence the emptied cache before it is loaded again.
void PlayArea::GetPhoto() {
    TextureCache::getInstance()->removeAllTextures();
    const std::string photo = FileUtils::getInstance()->getWritablePath() + kHostPhoto;
    // No photo: the frame stays closed. The modal flag was never raised for
    // it, so a pop-up that holds it now keeps it.
    if (!frameLayer || !FileUtils::getInstance()->isFileExist(photo)) {
        if (frameLayer) frameLayer->setScale(0);
        log("PlayArea: no %s from the host", kHostPhoto);
        return;
    }
    // Lowered again in case it was raised since Start_Schedule ran; a leftover signal would end
    // the next wait at once.
    Photo_Capture = false;
    if (frameSticker) frameSticker->setTexture(photo);
    frameLayer->setScale(1);
    // The frame is on screen: the scene's panels and pop-ups wait for it.
    isMultiLanguagePopupOpen = true;
    for (auto& hint : toeHints)
        if (hint) hint->setVisible(false);
}

void PlayArea::saveFrame() {
    // 1.
    playSFX(kPanelClick);
    TextureCache::getInstance()->removeAllTextures();
    // 2.
    for (Menu* menu : {frameSaveMenu.get(), frameBackMenu.get()})
        if (menu) menu->setVisible(false);
    // The frame is drawn while both buttons are hidden, so they are not in the saved picture. They
    // return whether or not a target could be made.
    RenderTarget* target = capture(frameLayer.get());
    for (Menu* menu : {frameSaveMenu.get(), frameBackMenu.get()})
        if (menu) menu->setVisible(true);
    // 3, 4. Each save is a new file; earlier ones stay, the gallery may hold them.
    const int n = static_cast<int>(rng().next() % kFramePhotoNumbers) + 1;
    const std::string name = getFormatedString(kFramePhoto, n);
    if (target && target->saveToFile(name, false)) {
        // The number is stored only after a successful save, so the key never names a picture that
        // failed to be written.
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey(kTagNoKey, n);
        store->flush();
        demoClass::saveToGallry(name);
    } else {
        log("PlayArea: %s not saved", name.c_str());
    }
    // 5.
    closeFrame();
}

// Also reached after a failed save, so the player is not left behind a raised modal flag. The flag
// is lowered even without a frame layer.
void PlayArea::closeFrame() {
    if (frameLayer) frameLayer->setScale(0);
    isMultiLanguagePopupOpen = false;
}

// Lowers the flag alone; the frame's scale is left as it is.
void PlayArea::sharing_btn() {
    isMultiLanguagePopupOpen = false;
}

void PlayArea::setTouch() {
    if (settingsMenu) settingsMenu->setTouchEnabled(true);
}
