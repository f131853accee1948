#pragma once
// Leg decoration, the foot spa's second level: one leg at a time, dressed
// with nail shapes, big-toe designs, anklets, tattoos and slippers from five
// strips along the bottom (a tool of the side panel opens each, two arrows
// page it), a skin tone from the sliding skin panel, a switch to the other
// leg and a copy of the leg's look to the other one. A tap on a toe nail
// opens toe painting for that toe, pushed over this scene.
//
// The welcome pop-up opens at start; until it is closed the left panel and
// the toes do nothing. Every pop-up lays a full-screen shade over the scene
// that takes every tap meant for what lies below. An answered pop-up is
// removed once its answer has run.
//
// The code is split by concern: set-up (PlayAreaSetup.cpp), touch, the gear,
// praise and completion (PlayAreaTouch.cpp), the panels and strips
// (PlayAreaPanels.cpp), the pop-ups (PlayAreaPopups.cpp), the items on the
// legs and the copy of the look between them (PlayAreaItems.cpp), the painted
// toes and the copy of their files (PlayAreaPainted.cpp), the photo frame
// (PlayAreaCamera.cpp); the tables live in PlayAreaData. Members are public
// so that tests can read them.
//
// The photo frame is built closed at every start and opened only by the
// camera item nobody sees (tag 5000, at scale 0); it shows once the host has
// put its photo in the writable folder and raised Photo_Capture.
#include <cstdint>
#include <string>
#include <vector>

#include "common/QELGestureSprite.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "footspa/PlayAreaData.h"

namespace vx {
class Scene;
class Touch;
}  // namespace vx
class ParticleSetup;

class PlayArea : public vx::Layer {
  public:
    using Touches = std::vector<vx::RefPtr<vx::Ref>>;

    static vx::Scene* scene();
    static PlayArea* create();
    ~PlayArea() override;
    bool init() override;

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    virtual Touches gettouches() { return touches; }
    virtual void settouches(const Touches& array) { touches = array; }
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override {}
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    void key_back_stop();

    // --- touch, gear, praise, completion ------------------------------------------------
    void create_SettingPanel();
    void ActionOnSettingPanel(vx::Ref* item);
    void all_tool_work_done();
    void Appriciation();
    void Change_Sound_Tag();
    void Starting_sound();
    void settingEnable();
    void HideSettingPanel();
    void ShowSettingPanel();
    // The toe 1..10 whose nail (grown to a finger's size) holds the window
    // point on the leg on screen, or 0.
    int toeAt(const vx::Vec2& windowPoint) const;

    // --- panels and strips ------------------------------------------------------------
    void create_AllScroll();
    void Display_Scroll();
    void All_Scroll_Hide();
    void scroll_touch();
    void nextprev(vx::Ref* item);
    void Small_Side_Pannel_1(vx::Ref* item);
    void Small_Side_Pannel_2(vx::Ref* item);
    void Small_Side_Pannel_3(vx::Ref* item);
    void Hand_skin(vx::Ref* item);

    // --- pop-ups ----------------------------------------------------------------------
    void welcome_message();
    void welcome_message_action(vx::Ref* item);
    void popup_message();
    void popup_menuaction(vx::Ref* item);
    void popup_messageRenderLost();
    void popup_menuaction_Renderlost(vx::Ref* item);
    void nail_TouchManage();
    void popup_messageLost();
    void popup_menuaction_lost(vx::Ref* item);
    void popup_message_Reset();
    void reset_popup_mange();
    void popup_menuaction_reset(vx::Ref* item);
    void popup_message_Level();
    void popup_menuaction_Level(vx::Ref* item);

    // --- items, copying, the camera ----------------------------------------------------
    void Ring_scroll_action(vx::Ref* item);
    void Tattoo_scroll_action(vx::Ref* item);
    void Nailsuit_scroll_action(vx::Ref* item);
    void Bracelet_scroll_action(vx::Ref* item);
    void Nail_scroll_action(vx::Ref* item);
    void Background_scroll_action(vx::Ref* item);
    void Apply_Both_Hand();

    // --- painted toes -------------------------------------------------------------------
    // A new sprite of `picture` cut to the opaque area of `mask` (transparent
    // elsewhere), upright, standing where the mask stands: the picture's point
    // (mx + x, my - y) from its lower-left corner, (mx, my) being the mask's
    // position, lies under the mask's centre. Both inputs keep their places.
    // Null without a render target.
    vx::Sprite* maskedSpriteWithSprite(vx::Sprite* picture, vx::Sprite* mask, float x, float y);
    // Every frame: a toe handed back by the painting scene (isPlayarea), else
    // the five toes of apply to all (isApplyToAll), rebuilt on the leg on
    // screen. A toe that is not on that leg, or whose two pictures are not
    // both there, is left alone (the flag is still taken).
    void left_finger_1_schedule();
    // The toe files of the leg on screen copied to the other leg's toes
    // (toe t to t + 5, or t to t - 5) and its painted toes rebuilt from them;
    // a picture the source toe lacks is deleted from the target, so the
    // target ends as the source.
    void ApplyLeftToRight();
    void ApplyRightToLeft();

    // --- the photo frame ----------------------------------------------------------------------
    void Create_CameraLayer();
    void Camera_Action(vx::Ref* item);
    void Start_Schedule();
    void GetPhoto();
    void Set_HandPhoto();
    void sharing_btn();
    void setTouch();

    // The leg on screen: right when its layer is visible, else left.
    leg::Side sideOnScreen() const;

    // --- state --------------------------------------------------------------------------
    int currentCategory = leg::kNailShapes;
    uint8_t slipperUsed = 0, tattooUsed = 0, ankletUsed = 0, bigToeDesignUsed = 0, nailShapeUsed = 0,
            skinPanelUsed = 0, legSwitchUsed = 0, applyBothUsed = 0;
    int leftNailShapeNo = 1, rightNailShapeNo = 1;
    int leftSlipperNo = 0, rightSlipperNo = 0, leftTattooNo = 0, rightTattooNo = 0, leftAnkletNo = 0,
        rightAnkletNo = 0, leftBigToeDesignNo = 0, rightBigToeDesignNo = 0;
    int Count_Bracelet = 0, Count_Nail_Suit = 0, Count_Tattoo = 0, Count_Nail = 0;
    int selectedItemTag = 0;
    int welcomeClosed = 0;
    int praiseLock = 0;
    int settingsOpen = 0;
    uint8_t previousPressed = 0;
    int resetPopupShown = 0;
    unsigned buttonSoundId = 0;
    int allLostLock = 0;
    int allLostTag = 0;
    // Which strip opened the All Lost pop-up: its yes applies that strip's pick.
    leg::Strip allLostStrip = leg::kNailStrip;
    int nailShapeOpen = 1, bigToeDesignOpen = 0, ankletOpen = 0, slipperOpen = 0, tattooOpen = 0;
    // Owned by the scene: it holds its items and goes with the scene.
    Touches touches;

    // --- the scene's children ---------------------------------------------------------------
    vx::RefPtr<vx::Sprite> legBackground;
    vx::RefPtr<vx::ParticleSystem> completionSparkles[leg::kCompletionSparkles];
    vx::RefPtr<vx::Layer> leftLegLayer, rightLegLayer;
    vx::RefPtr<vx::Sprite> sidePanel, leftPanel;
    vx::RefPtr<vx::Sprite> toolBacks[leg::kTools], toolIcons[leg::kTools], toolSelections[leg::kTools];
    vx::RefPtr<vx::MenuItemImage> colourButton, rightLegButton, leftLegButton, applyBothButton;
    vx::RefPtr<vx::Menu> colourMenu, rightLegMenu, leftLegMenu, applyBothMenu;
    vx::RefPtr<vx::Label> applyBothLabel;
    vx::RefPtr<vx::Sprite> skinPanel;
    vx::RefPtr<vx::MenuItemImage> skinButtons[leg::kSkinTones];
    vx::RefPtr<vx::Menu> skinMenus[leg::kSkinTones];
    vx::RefPtr<vx::Sprite> bottomPanel;
    vx::RefPtr<vx::MenuItemImage> leftArrow, rightArrow;
    vx::RefPtr<vx::Menu> leftArrowMenu, rightArrowMenu;
    ParticleSetup* particleLayer = nullptr;  // a child for the scene's lifetime
    vx::RefPtr<vx::MenuItemImage> hiddenCameraButton, cameraButton;
    vx::RefPtr<vx::Menu> cameraMenu;
    vx::RefPtr<vx::MenuItemImage> settingsButton;
    vx::RefPtr<vx::Menu> settingsMenu;
    // The settings items beyond the gear: the fan's five. None is built; the
    // handler's branches act on those that exist.
    vx::RefPtr<vx::MenuItemImage> settingsItems[leg::kFanItems];
    vx::RefPtr<vx::Sprite> doneButton;

    // Per leg (kLeft, kRight).
    vx::RefPtr<vx::Sprite> slipperBacks[2], legs[2], tattoos[2], bigToeDesigns[2], anklets[2],
        slipperFronts[2], toeHints[2];
    vx::RefPtr<vx::Sprite> toeNails[2][leg::kToesPerLeg], toeGlows[2][leg::kToesPerLeg];
    vx::RefPtr<vx::ParticleSystem> nailSparkles[2][leg::kToesPerLeg];
    // Painted toes 1..10 (index toe - 1); empty until a painted toe is rebuilt.
    vx::RefPtr<vx::Sprite> paintedToeNails[leg::kToes], paintedToeStickers[leg::kToes];
    // Only while a nail is cut: the painting and the nail shape, in the scene.
    vx::RefPtr<vx::Sprite> paintedPicture, nailMask;

    // The photo frame (closed at scale 0).
    vx::RefPtr<vx::Layer> frameLayer;
    vx::RefPtr<vx::Sprite> frameBackground;
    vx::RefPtr<QELGestureSprite> frameSticker;
    vx::RefPtr<vx::Sprite> frameLegPhotos[2];  // frameLeftLegPhoto, frameRightLegPhoto
    vx::RefPtr<vx::MenuItemImage> frameSaveButton, frameBackButton;
    vx::RefPtr<vx::Menu> frameSaveMenu, frameBackMenu;

    struct ItemStrip {
        vx::RefPtr<vx::ScrollView> view;
        vx::RefPtr<vx::Menu> menu;
        std::vector<vx::RefPtr<vx::MenuItemImage>> items;
        std::vector<vx::RefPtr<vx::Sprite>> glows;
        int menuShown = 0;
    };
    ItemStrip strips[leg::kStrips];  // by leg::Strip

    vx::RefPtr<vx::Layer> popupLayer;
    vx::RefPtr<vx::MenuItemImage> popupShade, popupYesButton, popupCloseButton;
    vx::RefPtr<vx::Menu> popupShadeMenu, popupYesMenu, popupCloseMenu;
    vx::RefPtr<vx::Sprite> popupBox;
    vx::RefPtr<vx::Label> popupText, popupTitle, welcomeTitle;

    vx::RefPtr<vx::EventListenerKeyboard> keyListener;
    vx::EventListenerTouchOneByOne* touchListener = nullptr;  // owned by the dispatcher

    // Handy views of the per-leg members under the names of the game's documents.
    vx::Layer* legLayer(leg::Side side) const {
        return side == leg::kLeft ? leftLegLayer.get() : rightLegLayer.get();
    }
    int& nailShapeNo(leg::Side side) { return side == leg::kLeft ? leftNailShapeNo : rightNailShapeNo; }
    int& slipperNo(leg::Side side) { return side == leg::kLeft ? leftSlipperNo : rightSlipperNo; }
    int& tattooNo(leg::Side side) { return side == leg::kLeft ? leftTattooNo : rightTattooNo; }
    int& ankletNo(leg::Side side) { return side == leg::kLeft ? leftAnkletNo : rightAnkletNo; }
    int& bigToeDesignNo(leg::Side side) {
        return side == leg::kLeft ? leftBigToeDesignNo : rightBigToeDesignNo;
    }

  private:
    void buildLegs();
    void buildPanels();
    void buildLegPieces();
    void buildHints();
    void buildCameraMenu();
    void clickPanel();
    // Toe 1..10 only: its painting wiped and its finger print stored as 0.
    void wipeToe(int toe);
    void doneBranch();
    void chooseTool(int tool);
    void closeSkinPanel();
    void showLeg(leg::Side side);
    // The pop-up pattern: the growing layer, the shade, the box, yes (and
    // close), and the labels; the members point into it.
    void openPopup(vx::MenuItem::Callback general, int yesTag, vx::MenuItem::Callback yes,
                   const vx::Vec2& yesAt, bool yesVertical, int closeTag, vx::MenuItem::Callback close);
    vx::Label* popupLabel(const leg::PopupLabel& label, float size, const vx::Vec2& at);
    // The answered pop-up parked, and removed on the next step once its answer has run.
    void retirePopup(bool shrink = false);
    void lightGlow(leg::Strip strip, int index);
    void restartNailSparkles(leg::Side side);
    void showNails(leg::Side side, bool shown);
    // The leg's five nails and glows in shape n.
    void setNailPictures(leg::Side side, int n);
    // Shape n on the leg: its pictures, its number and the globals the painting reads.
    void setNailShape(leg::Side side, int n);
    void showPainted(leg::Side side, bool shown);
    void removePainted(int toe);
    // Toe t's painting picture and the nail shape n in the scene, ready to cut;
    // false (nothing added) when the picture cannot be had.
    bool startCut(const std::string& paintingPath, const vx::Vec2& pictureAt, int shape);
    void endCut();
    // A nail cut from the painting in hand laid on toe t, in place of its old one.
    void layPaintedNail(int toe, leg::Painting how);
    // The sticker picture at `path` on toe t, in place of its old one.
    void layPaintedSticker(int toe, const std::string& path, leg::Painting how);
    void rebuildToe(int toe, leg::Side side);
    void rebuildFive(int toe, leg::Side side);
    void copyToes(leg::Side from);
    // The frame's capture of one leg into its picture.
    void captureLeg(leg::Side side);
    void saveFrame();
    void closeFrame();
    void wipeLegToes(leg::Side side);
    void smallBurst(const vx::Vec2& position);
    void applyDesign(int tag);
    bool pageMove(leg::Strip strip, bool next);
    void toggleMusic(vx::MenuItemImage* item);
    void toggleEffects(vx::MenuItemImage* item);
    void openOrCloseFan();
    void saveAndShare();
    void previous(vx::MenuItemImage* item);
};
