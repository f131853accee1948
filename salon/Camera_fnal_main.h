#pragma once
// The fourth series' photo scene: the dressed character in front of one of
// three backgrounds. The background button changes the background; the camera
// button captures the scene without its buttons, frames the picture in a
// pop-up that spins in, saves the framed picture and hands it to the host's
// gallery. Home goes back to the hub. No task, no completion.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "salon/SalonCharacter.h"

namespace vx {
class Scene;
}

class Camera_fnal_main : public vx::Layer {
  public:
    static constexpr const char* kCaptureFile = "Phase4_Image_Save.png";
    static constexpr const char* kFramedFile = "Image_Save.png";
    static constexpr const char* kHostPhotoFile = "Camera_Screen_Full_main.png";
    static constexpr int kBackgroundTag = 101, kCameraTag = 102, kSpareTag = 103;

    static vx::Scene* createScene();
    static Camera_fnal_main* create();
    ~Camera_fnal_main() override;
    bool init() override;
    void onKeyReleased(int keyCode, vx::Event* event) override {}

    virtual const std::vector<vx::RefPtr<vx::Node>>& gettouches() const { return _touches; }
    virtual void settouches(std::vector<vx::RefPtr<vx::Node>> touches) { _touches = std::move(touches); }

    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void camera_button_action(vx::Ref* sender);
    // Captures the scene into "Phase4_Image_Save.png"; show_Photo follows on
    // the next frame.
    void take_Photo();
    // The pop-up from this capture, "Image_Save.png" and the gallery call;
    // nothing when the capture was not written.
    void show_Photo();
    void Menu_NExtbtn();
    void TouchEnable();
    void enable_buttons();
    void disbale_buttons();
    void EnableKeyBack();
    void DisableKeyBack();
    void moreappHide();
    // Acts on the host's "Photo_Take" and "BackToPicView" requests.
    void Check();
    void ScaleMyView_Init();
    void ScaleMyView();
    void hidebanneradd();

    // --- what tests and the desktop walk look at ---------------------------------
    const salon::SalonCharacter& character() const { return _character; }
    int backgroundNumber() const { return _backgroundNumber; }
    bool photoPopupOpen() const { return _photoPopupOpen; }
    bool hostViewOpen() const { return _hostViewOpen; }
    vx::Sprite* photoBackground() const { return _photoBackground.get(); }
    vx::Menu* photoMenu() const { return _photoMenu.get(); }
    vx::MenuItemImage* backgroundButton() const { return _backgroundButton.get(); }
    vx::MenuItemImage* cameraButton() const { return _cameraButton.get(); }
    vx::MenuItemImage* spareCameraItem() const { return _spareCameraItem.get(); }
    vx::Sprite* menuButton() const { return _menuButton.get(); }
    vx::Sprite* photoFrame() const { return _photoFrame.get(); }
    vx::Sprite* photoClose() const { return _photoClose.get(); }
    vx::Sprite* photoBackdrop() const { return _photoBackdrop.get(); }
    vx::Sprite* photoPicture() const { return _photoPicture.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }

  private:
    void setMenuItemsEnabled(bool enabled);
    void setButtonsVisible(bool visible);
    void squash(vx::Node* item);
    void goHome();
    void closeHostView();
    // Frames the host's picture (Check, "Photo_Take" 1).
    void showHostPhoto();

    salon::SalonCharacter _character;
    int _backgroundNumber = 1;
    vx::RefPtr<vx::Sprite> _photoBackground;
    vx::RefPtr<vx::Menu> _photoMenu;
    vx::RefPtr<vx::MenuItemImage> _backgroundButton, _cameraButton, _spareCameraItem;
    vx::RefPtr<vx::Sprite> _menuButton;
    bool _photoPopupOpen = false;
    vx::RefPtr<vx::Sprite> _photoFrame, _photoClose, _photoBackdrop, _photoPicture;
    bool _captureWritten = false;  // the last take_Photo wrote its file
    bool _hostViewOpen = false;
    vx::RefPtr<vx::Sprite> _hostFrame, _hostClose, _hostBackdrop;
    std::vector<vx::RefPtr<vx::Node>> _touches;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
};
