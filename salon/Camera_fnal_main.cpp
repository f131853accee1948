// The photo scene: set-up, buttons, the camera and its pop-up.
#include "salon/Camera_fnal_main.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "salon/SalonScenes.h"

using namespace vx;

namespace {

constexpr int kMenuZ = 100;
constexpr int kPopupZ = 1000;
// Both render targets are made at this size, and 384 by 512, where the framed picture is drawn, is
// its centre.
constexpr int kPhotoWidth = 768, kPhotoHeight = 1024;
// This counts the seconds after init during which the dispatcher delivers no input.
constexpr float kStartLock = 3.0f;
constexpr float kKeyDelay = 1.0f;
// The pop-up appears a frame after the capture and spins for 0.5 seconds, so it is at rest before
// touches return at 1.1. The menu items stay disabled longer, until 4 seconds after the tap.
constexpr float kPhotoLock = 1.1f;
constexpr float kButtonsRest = 4.0f;
constexpr float kSquashStep = 0.2f;
constexpr float kHomeStep = 0.2f;
// This equals the two 0.2 second steps of the home button's bounce, so the scene changes as the
// bounce ends.
constexpr float kHomeDelay = 0.4f;
constexpr float kHomeFade = 0.1f;
constexpr float kSpinIn = 0.5f;
// The two factors cancel: 0.8 times 1.25 is 1, so the background keeps its full height inside the
// squashed layer.
constexpr float kTallLayerScaleY = 0.8f, kTallBackgroundScaleY = 1.25f;
constexpr const char* kBackgroundPattern = "Background_%d.png";
constexpr const char* kBackgroundButton = "photo_view_bg_button.png";
constexpr const char* kCameraButton = "photo_view_camrea.png";
constexpr const char* kSpareButton = "photo_view_button_camera.png";
constexpr const char* kMenuButton = "menu.png";
constexpr const char* kFrame = "PSV_Frame_1.png";
constexpr const char* kClose = "Common_close.png";
constexpr const char* kBackdrop = "PopUp_Bg.png";
constexpr const char* kCameraClick = "Camera Click.mp3";
constexpr const char* kCloseSound = "Tap Button.mp3";
constexpr const char* kHomeSound = "Other button.mp3";
constexpr const char* kMoreAppHide = "moreappHide";

// The dispatcher belongs to the Director and not to this layer, so disabling it stops input
// everywhere. Each lock must therefore be paired with something that enables it again.
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The name is appended as it is, without a separator, so the writable path has to end with one.
std::string writable(const std::string& name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

}  // namespace

Scene* Camera_fnal_main::createScene() {
    return sceneWithLayer<Camera_fnal_main>();
}

Camera_fnal_main* Camera_fnal_main::create() {
    return createAutoreleased<Camera_fnal_main>();
}

Camera_fnal_main::~Camera_fnal_main() = default;

// Builds the scene with input locked and leaves timers to unlock it. From then on the menu items
// report to camera_button_action, which changes the background or calls take_Photo. That in turn
// schedules show_Photo for the pop-up. Taps on the home button and on the close buttons are plain
// sprite hits, found in onTouchBegan.
bool Camera_fnal_main::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale d = designScale();

    dispatcher()->setEnabled(false);
    scheduleOnce([this](float) { TouchEnable(); }, kStartLock, "TouchEnable");
    // This keeps repeating until goHome unschedules it by the same key, so the key must match in
    // both places.
    schedule([this](float) { moreappHide(); }, kMoreAppHide);
    demoClass::QELPromotion_HideMoreButton();

    _backgroundNumber = 1;
    _photoBackground =
        createSprite(this, getFormatedString(kBackgroundPattern, 1), win.width / 2, win.height / 2, 0);

    _photoMenu = Menu::create();
    // Without a menu the three items stay null. The methods that loop over them skip nulls, so the
    // scene still runs.
    if (Menu* menu = _photoMenu.get()) {
        // With the menu at the origin, the item positions below are plain layer coordinates.
        menu->setPosition(0, 0);
        addChild(menu, kMenuZ);
        // All three items share one callback, and camera_button_action tells them apart by tag.
        auto callback = [this](Ref* sender) { camera_button_action(sender); };
        // The normal and the pressed picture are the same, so the visible answer to a tap comes
        // from squash.
        _backgroundButton = MenuItemImage::create(kBackgroundButton, kBackgroundButton, callback);
        _cameraButton = MenuItemImage::create(kCameraButton, kCameraButton, callback);
        _spareCameraItem = MenuItemImage::create(kSpareButton, kSpareButton, callback);
        if (MenuItemImage* item = _backgroundButton.get()) {
            item->setScale(d.sx, d.sy);
            item->setTag(kBackgroundTag);
            // Only the 280 follows the design scale, and the 90 is added unscaled. With a scale of
            // 1 this item sits at y 370 and the camera item at 230.
            item->setPosition(703 * d.sx, 280 * d.sy + 90);
            menu->addChild(item);
        }
        if (MenuItemImage* item = _cameraButton.get()) {
            item->setScale(d.sx, d.sy);
            item->setTag(kCameraTag);
            item->setPosition(703 * d.sx, 180 * d.sy + 50);
            menu->addChild(item);
        }
        // The spare item exists but can be neither seen nor tapped: it has no size and lies far
        // off screen. camera_button_action has no branch for its tag.
        if (MenuItemImage* item = _spareCameraItem.get()) {
            item->setScale(0);
            item->setTag(kSpareTag);
            item->setPosition(100000, 100000);
            menu->addChild(item);
        }
    }

    _character.buildDressedCharacter(this);
    _character.dressFromLookRecord();

    Menu_NExtbtn();

    // The whole layer is squashed, so everything in it is drawn at 80 percent of its height except
    // the background, which is stretched to make up for it.
    if (isIphone5 || isIphone6) {
        setScaleY(kTallLayerScaleY);
        if (_photoBackground) _photoBackground->setScaleY(kTallBackgroundScaleY);
    }

    _touchListener = dispatcher()->addTouchHandlersOf(this, false);
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    // The listener is kept in a member so that EnableKeyBack can switch it on a second later.
    _keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnableKeyBack(); }, kKeyDelay, "EnableKeyBack");
    return true;
}

// Makes the home button, which is a plain sprite and no menu item. It therefore gets no callback,
// and onTouchBegan tests its box and calls goHome. With isIphone5 it is enlarged by 1.2, which
// under the layer's 0.8 squash comes out at 0.96 of its normal height.
void Camera_fnal_main::Menu_NExtbtn() {
    const DesignScale d = designScale();
    _menuButton = createSprite(this, kMenuButton, 100 * d.sx, 958 * d.sy, 0);
    if (_menuButton && isIphone5) {
        _menuButton->setScale(1.2f * d.sx, 1.2f * d.sy);
        _menuButton->setPosition(100 * d.sx, 1060 * d.sy);
    }
}

// Ends the input locks begun in init, camera_button_action and closeHostView, each of which
// schedules it. goHome unlocks by itself, in its own action.
void Camera_fnal_main::TouchEnable() {
    dispatcher()->setEnabled(true);
}

// Covers the menu items only. The home button is a sprite and is guarded in onTouchBegan instead.
void Camera_fnal_main::setMenuItemsEnabled(bool enabled) {
    for (MenuItemImage* item : {_backgroundButton.get(), _cameraButton.get(), _spareCameraItem.get()})
        if (item) item->setEnabled(enabled);
}

void Camera_fnal_main::enable_buttons() {
    setMenuItemsEnabled(true);
}

void Camera_fnal_main::disbale_buttons() {
    setMenuItemsEnabled(false);
}

void Camera_fnal_main::EnableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(true);
}

void Camera_fnal_main::DisableKeyBack() {
    if (_keyListener) _keyListener->setEnabled(false);
}

void Camera_fnal_main::moreappHide() {
    demoClass::QELPromotion_HideMoreButton();
}

void Camera_fnal_main::hidebanneradd() {
    demoClass::Hide_Banner();
}

// Applies ScalePixels at once. Its sign picks the edge that stays put and its size is the height
// in percent: -100 and 100 both give full height, the first measured from the bottom and the
// second from the top. Zero takes the second branch and flattens the layer completely.
void Camera_fnal_main::ScaleMyView_Init() {
    if (ScalePixels < 0) {
        setAnchorPoint(Vec2(0.5f, 0));
        setScaleY(ScalePixels / -100);
    } else {
        setAnchorPoint(Vec2(0.5f, 1));
        setScaleY(ScalePixels / 100);
    }
    // Clearing the flag keeps a later ScaleMyView from animating until someone sets it again.
    IsScaleWithAnimation = false;
}

// The animated form of ScaleMyView_Init, with the same sign rule. It acts only while the flag is
// set and clears it, so each request is played once. The width is passed through unchanged.
void Camera_fnal_main::ScaleMyView() {
    if (!IsScaleWithAnimation) return;
    const float target = ScalePixels < 0 ? ScalePixels / -100 : ScalePixels / 100;
    setAnchorPoint(ScalePixels < 0 ? Vec2(0.5f, 0) : Vec2(0.5f, 1));
    runAction(ScaleTo::create(0.5f, getScaleX(), target));
    IsScaleWithAnimation = false;
}

// Shrinks the item to nine tenths and brings it back, using the mean of its two scales for both
// axes. With scales 1.0 and 0.9 the mean is 0.95, so it goes to 0.855 and then rests at 0.95 on
// both axes. Later taps start from equal scales and keep that size.
void Camera_fnal_main::squash(Node* item) {
    const float mean = (item->getScaleX() + item->getScaleY()) / 2;
    item->runAction(Sequence::create(ScaleTo::create(kSquashStep, 0.9f * mean),
                                     ScaleTo::create(kSquashStep, mean), nullptr));
}

void Camera_fnal_main::camera_button_action(Ref* sender) {
    // An open pop-up covers the buttons, so their taps are ignored until it is closed.
    if (_photoPopupOpen || _hostViewOpen) return;
    auto* item = dynamic_cast<MenuItem*>(sender);
    // A tap during the squash must be dropped, because squash takes the current scale as the
    // resting size and would leave the item smaller.
    if (!item || item->getNumberOfRunningActions() > 0) return;
    if (item->getTag() == kBackgroundTag) {
        squash(item);
        TapSound();
        // The number runs 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1.
        _backgroundNumber = _backgroundNumber % 3 + 1;
        if (_photoBackground)
            _photoBackground->setTexture(getFormatedString(kBackgroundPattern, _backgroundNumber));
    } else if (item->getTag() == kCameraTag) {
        squash(item);
        TextureCache::getInstance()->removeAllTextures();
        // The capture itself is finished when this returns; only the pop-up waits for the next
        // frame. Both timers below therefore count from the moment of the capture.
        take_Photo();
        disbale_buttons();
        dispatcher()->setEnabled(false);
        scheduleOnce([this](float) { TouchEnable(); }, kPhotoLock, "TouchEnable");
        scheduleOnce([this](float) { enable_buttons(); }, kButtonsRest, "enable_buttons");
    }
}

// Unlike setMenuItemsEnabled, this includes the home button, because none of the buttons may
// appear in the photo.
void Camera_fnal_main::setButtonsVisible(bool visible) {
    // The casts give the braced list a single element type, as it mixes sprites and menu items.
    for (Node* node : {static_cast<Node*>(_menuButton.get()), static_cast<Node*>(_backgroundButton.get()),
                       static_cast<Node*>(_cameraButton.get()), static_cast<Node*>(_spareCameraItem.get())})
        if (node) node->setVisible(visible);
}

// Draws this layer into an off-screen target with the buttons hidden and the scales set to 1, then
// puts everything back and saves the file. All of it happens within one call, so the altered state
// does not reach the screen. A frame closed earlier is still a child of the layer, but at scale
// zero it adds nothing to the photo.
void Camera_fnal_main::take_Photo() {
    AudioEngine::getInstance().playEffect(kCameraClick, false, 1.0f, 0.0f, 1.0f);
    const Size win = Director::getInstance()->getWinSize();
    // Reset before anything can fail, so that a failed capture is not mistaken for the one before
    // it.
    _captureWritten = false;
    RenderTarget* target = RenderTarget::create(kPhotoWidth, kPhotoHeight);
    if (target) target->setPosition(win.width / 2, win.height / 2);
    setButtonsVisible(false);
    // The photo is taken upright: neither the tall-screen squash nor the
    // advertisement's squash of the scene goes into it.
    Scene* scene = Director::getInstance()->getRunningScene();
    // Both scales are read before they are overwritten and are restored below whether or not a
    // target was made.
    const float layerScaleY = getScaleY();
    const float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    setScaleY(1);
    if (scene) scene->setScaleY(1);
    if (target) {
        target->begin();
        target->drawNode(this);
        target->end();
        // Flushing here makes the queued drawing happen while the buttons are still hidden and the
        // scales are still 1.
        Renderer::getInstance().flush();
    }
    setScaleY(layerScaleY);
    if (scene) scene->setScaleY(sceneScaleY);
    setButtonsVisible(true);
    // A missing target counts as a failed save, since the second half of the test is then skipped.
    _captureWritten = target && target->saveToFile(kCaptureFile, false);
    if (!_captureWritten) log("Photo not saved: %s", writable(kCaptureFile).c_str());
    // This is scheduled after a failure too; show_Photo reads the flag and returns without opening
    // anything.
    scheduleOnce([this](float) { show_Photo(); }, 0, "show_Photo");
}

// Builds the framed photo at full size, renders it to the second file, and only then shrinks it to
// nothing and lets it spin in. The order matters, because the saved picture must show the frame
// upright and unscaled.
void Camera_fnal_main::show_Photo() {
    // Only a picture this capture wrote is shown: an older file would pass for
    // the new photo.
    Texture2D* photo = nullptr;
    if (_captureWritten) {
        const std::string path = writable(kCaptureFile);
        // Every capture uses the same file name, so without this the cache could hand back the
        // previous photo.
        TextureCache::getInstance()->removeTextureForKey(path);
        photo = TextureCache::getInstance()->addImage(path);
    }
    if (!photo) {
        log("No photo to show: %s was not written", kCaptureFile);
        return;
    }
    _photoPopupOpen = true;
    // Closing the pop-up only scales it to zero, so the previous frame and its children are
    // removed here.
    if (_photoFrame) _photoFrame->removeFromParent();
    const DesignScale d = designScale();
    _photoFrame = createSprite(this, kFrame, 384 * d.sx, 512 * d.sy, kPopupZ);
    Sprite* frame = _photoFrame.get();
    if (!frame) {
        // If the flag stayed set without a frame, onTouchBegan would go on treating each touch as
        // meant for the pop-up, and the buttons would stay dead.
        _photoPopupOpen = false;
        return;
    }
    frame->setTag(1);
    frame->setScale(1);
    const Size size = frame->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    // The close button lies above the frame, while the backdrop and the photo lie behind it. Those
    // two share a depth, so the photo must be added after the backdrop to cover it.
    _photoClose = createSprite(frame, kClose, 50, 992, 2);
    _photoBackdrop = createSprite(frame, kBackdrop, centre, -1);
    if (_photoBackdrop) _photoBackdrop->setScale(3, 5);
    _photoPicture = Sprite::createWithTexture(photo);
    if (Sprite* picture = _photoPicture.get()) {
        picture->setPosition(centre);
        picture->setRotation(0);
        // A photo of 768 by 1024 shrinks to about 653 by 922 and so fits inside the frame.
        picture->setScale(0.85f, 0.9f);
        frame->addChild(picture, -1);
    }

    if (RenderTarget* target = RenderTarget::create(kPhotoWidth, kPhotoHeight)) {
        target->setPosition(384, 512);
        // The backdrop and the close button belong to the pop-up and not to the picture, so they
        // are hidden while the file is drawn.
        if (_photoBackdrop) _photoBackdrop->setVisible(false);
        if (_photoClose) _photoClose->setVisible(false);
        target->begin();
        target->drawNode(frame);
        target->end();
        Renderer::getInstance().flush();
        if (_photoBackdrop) _photoBackdrop->setVisible(true);
        if (_photoClose) _photoClose->setVisible(true);
        // The gallery gets the picture only once the file is written. A failure is logged and the
        // pop-up still opens.
        if (target->saveToFile(kFramedFile, false))
            demoClass::saveToGallry(kFramedFile);
        else
            log("Framed photo not saved: %s", writable(kFramedFile).c_str());
    }

    // The frame starts from nothing only after it was saved. It grows while making one full turn,
    // so it ends upright, at about four fifths of its design size.
    frame->setScale(0);
    frame->stopAllActions();
    frame->runAction(Spawn::create(ScaleTo::create(kSpinIn, 0.79f * d.sx, 0.8f * d.sy),
                                   RotateBy::create(kSpinIn, 360), nullptr));
}

// --- touch -------------------------------------------------------------------------------

bool Camera_fnal_main::onTouchBegan(Touch* touch, Event*) {
    // Converting to layer space undoes the squash, so the point can be compared with the home
    // button's box.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // An open view takes the touch whether or not its close button was hit, so nothing beneath it
    // reacts. The host view is asked first, then the photo pop-up, then the home button.
    if (_hostViewOpen) {
        if (_hostClose && _hostFrame &&
            _hostClose->getBoundingBox().containsPoint(_hostFrame->convertToNodeSpace(touch->getLocation())))
            closeHostView();
        return true;
    }
    if (_photoPopupOpen) {
        // The close button is a child of the frame, so its box is in the frame's space and the
        // touch has to be converted there, not into the layer's.
        if (_photoFrame && _photoClose &&
            _photoClose->getBoundingBox().containsPoint(
                _photoFrame->convertToNodeSpace(touch->getLocation()))) {
            AudioEngine::getInstance().playEffect(kCloseSound, false, 1.0f, 0.0f, 1.0f);
            _photoPopupOpen = false;
            // The frame is hidden rather than removed, and the next show_Photo disposes of it.
            _photoFrame->setScale(0);
        }
        return true;
    }
    // The test for running actions keeps a second tap from starting goHome while the button still
    // bounces.
    if (_menuButton && _menuButton->isVisible() && _menuButton->getNumberOfRunningActions() == 0 &&
        _menuButton->getBoundingBox().containsPoint(point))
        goHome();
    return true;
}

// Plays the tap and leaves for the hub after 0.4 seconds. The home button must exist, as it is
// used without a test; the caller has checked it.
void Camera_fnal_main::goHome() {
    unschedule(kMoreAppHide);
    AudioEngine::getInstance().stopAllEffects();
    AudioEngine::getInstance().playEffect(kHomeSound, false, 1.0f, 0.0f, 1.0f);
    const float x = _menuButton->getScaleX(), y = _menuButton->getScaleY();
    // It ends a little bigger than it was: the step goes up from the tap's scale.
    _menuButton->runAction(Sequence::create(ScaleTo::create(kHomeStep, x - 0.1f, y - 0.1f),
                                            ScaleTo::create(kHomeStep, x + 0.1f, y + 0.1f), nullptr));
    // Input is off while the button bounces. The callback turns it on again before changing scene,
    // because the switch is shared, and so input also works if no hub scene could be made.
    dispatcher()->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(kHomeDelay), CallFunc::create([] {
                                   dispatcher()->setEnabled(true);
                                   demoClass::ShowFullScreenAd();
                                   if (Scene* hub = salon::hubScene())
                                       if (Scene* fade = TransitionFade::create(kHomeFade, hub))
                                           Director::getInstance()->replaceScene(fade);
                               }),
                               nullptr));
}

void Camera_fnal_main::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%.0f,POSY*%.0f)", p.x, p.y);
}

void Camera_fnal_main::onTouchEnded(Touch* touch, Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    log("Vec2(POSX*%2.0f,POSY*%2.0f)", p.x, p.y);
}

// --- the host's requests -------------------------------------------------------------------

void Camera_fnal_main::Check() {
    // Both requests are read once, before either is acted on. A handled request is overwritten
    // with 10, which matches no test here, so the next call does not repeat it.
    UserDefault* store = UserDefault::getInstance();
    const int photoTake = store->getIntegerForKey("Photo_Take");
    const int backToView = store->getIntegerForKey("BackToPicView");
    if (photoTake == 1) {
        showHostPhoto();
        demoClass::Show_Banner();
        scheduleOnce([this](float) { enable_buttons(); }, 3.0f, "enable_buttons");
        store->setIntegerForKey("Photo_Take", 10);
    }
    if (backToView == 1) {
        setButtonsVisible(true);
        demoClass::Show_Banner();
        scheduleOnce([this](float) { enable_buttons(); }, 1.0f, "enable_buttons");
        store->setIntegerForKey("BackToPicView", 10);
    }
    // A value of 3 only brings the buttons back, with no photo and no banner.
    if (photoTake == 3) {
        setButtonsVisible(true);
        scheduleOnce([this](float) { enable_buttons(); }, 3.0f, "enable_buttons");
        store->setIntegerForKey("Photo_Take", 10);
    }
    store->flush();
}

// Frames a picture found under a fixed name in the writable folder. Unlike show_Photo, it leaves
// the frame at full size without the spin and makes no gallery call. It stops before the view is
// marked open if the file, the texture or the frame is missing.
void Camera_fnal_main::showHostPhoto() {
    const std::string path = writable(kHostPhotoFile);
    if (!FileUtils::getInstance()->isFileExist(path)) {
        log("No host photo at %s", path.c_str());
        return;
    }
    const DesignScale d = designScale();
    // The file name is fixed, so a cached texture could belong to an earlier picture.
    TextureCache::getInstance()->removeTextureForKey(path);
    Texture2D* photo = TextureCache::getInstance()->addImage(path);
    if (!photo) return;
    _hostFrame = createSprite(this, kFrame, 384 * d.sx, 512 * d.sy, kPopupZ);
    Sprite* frame = _hostFrame.get();
    if (!frame) return;
    frame->setScale(1);
    const Size size = frame->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    _hostClose = createSprite(frame, kClose, 50, 992, 2);
    _hostBackdrop = createSprite(frame, kBackdrop, centre, -1);
    if (_hostBackdrop) _hostBackdrop->setScale(3, 5);
    if (Sprite* picture = Sprite::createWithTexture(photo)) {
        picture->setPosition(centre);
        picture->setScale(0.85f, 0.9f);
        frame->addChild(picture, -1);
    }
    // Set only once a frame exists, because from here on touches go to this view alone and the
    // menu items ignore taps.
    _hostViewOpen = true;
    // These are the nodes that closeHostView slides away.
    _touches = {_hostFrame, _hostClose, _hostBackdrop};
    if (RenderTarget* target = RenderTarget::create(kPhotoWidth, kPhotoHeight)) {
        target->setPosition(384, 512);
        target->begin();
        target->drawNode(frame);
        target->end();
        if (!target->saveToFile(kFramedFile, false))
            log("Framed photo not saved: %s", writable(kFramedFile).c_str());
    }
}

// Slides the view off to the right, each node keeping its own height. The flag is cleared at once,
// so the input lock is what covers the movement: 1.0 second of waiting plus 0.8 of sliding ends
// before touches return at 2.0.
void Camera_fnal_main::closeHostView() {
    const DesignScale d = designScale();
    _hostViewOpen = false;
    for (const RefPtr<Node>& node : _touches)
        if (node)
            node->runAction(Sequence::create(DelayTime::create(1.0f),
                                             MoveTo::create(0.8f, Vec2(4036 * d.sx, node->getPositionY())),
                                             nullptr));
    dispatcher()->setEnabled(false);
    scheduleOnce([this](float) { TouchEnable(); }, 2.0f, "TouchEnable");
}
