#pragma once
// Toe-nail painting: one toe of leg decoration shown large, pushed over the
// leg scene for the toe chosen there (isPlayarea_finger_1, WhichHand,
// IsPlayArea1). The nail is seen through a hole in a masked copy of the
// background; under it lie the nail shape, the toe's saved painting, the
// canvas and the stroke layers, the finger-print overlay and the glow, and
// the toe picture lies over everything.
//
// Around the toe: the tool panel of five categories (pure colour, patterns,
// spray, glitter, clip art), each opening a strip of twenty items along the
// bottom that two arrows page through; the brush sizes; the sticker edit
// panel; undo, done and apply to all; and the settings gear, whose pop-up
// leaves for the series chooser. The gear's handler also knows the items of a
// fuller settings panel that the scene does not build; each of those
// branches acts only on the items that exist.
//
// Only toes 1..10 have files: for any other toe nothing is read or written.
// The record's entries are input and are checked before they become nodes.
//
// The code is split by concern: set-up (PlayArea1.cpp), the toe record
// (PlayArea1Record.cpp), the panels and strips (PlayArea1Panels.cpp), the
// finger's work (PlayArea1Touch.cpp), the items (PlayArea1Tools.cpp), saving
// (PlayArea1Save.cpp), the gear and the pop-ups (PlayArea1Popups.cpp); the
// tables live in PlayArea1Data. Members are public so that tests can read them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "footspa/PlayArea1Data.h"

namespace vx {
class Scene;
}
class FxMask;

// What a restored item was recorded with: its picture and tint. Kept on the
// item (its user object), since the per-id settings may belong to another visit.
class ToeItemRecord : public vx::Ref {
  public:
    static ToeItemRecord* create(const std::string& picture, const vx::Color3B& tint);
    bool init(const std::string& picture, const vx::Color3B& tint);
    std::string picture;
    vx::Color3B tint;
};

class PlayArea1 : public vx::Layer {
  public:
    static vx::Scene* scene();
    static PlayArea1* create();
    ~PlayArea1() override;
    bool init() override;

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;
    // A cancelled touch stops what the finger was doing, as a lift does.
    void onTouchCancelled(vx::Touch* touch, vx::Event* event) override { onTouchEnded(touch, event); }
    void key_back_stop();

    // The toe this scene works on: isPlayarea_finger_1 when it is 1..10, else 0
    // (no files).
    int toe() const;

    // --- the toe record --------------------------------------------------------------
    // One entry into toeRecord (replacing one of the same id), then the whole of
    // toeRecord written as the toe's record; false when it was not written.
    bool setData(int toeNumber, const std::string& image, int id, const vx::Vec2& position, int rotation,
                 float scale, int z, bool locked, int red, int green, int blue);
    // The entry of that id taken out of the toe's record file.
    // False (and logged) when the record could not be written.
    bool removeData(int toeNumber, int id);
    // The toe's stickers and prints back into the scene.
    void getData();
    // The save loop: the stickers and prints on the scene into toeRecord and
    // the toe's record (an empty one when nothing is placed); false when a
    // write failed.
    bool saveRecord(int toeNumber);

    // --- panels and strips ------------------------------------------------------------
    void create_AllScroll();
    void scrollonce();
    void check_finger_value();
    void ExtraTOuch();
    void DotAction(vx::Ref* item);
    void ButtonAction(vx::Ref* item);
    void scrollAction(vx::Ref* item);
    void Scrollbefore();
    void afterScroll();

    // --- the finger's work --------------------------------------------------------------
    void setnailPaintIndex();
    void rotateClock();
    void rotateAntiClock();
    void scaleIn();
    void scaleOut();
    void Remove();
    void afterRemove();
    void checkLock();
    void BeganText();
    void CreateFlowerPrint();
    void soundAction();
    void checkDistance();
    // A new stroke layer for that tool (1001, 1002, 1003, 1005).
    void openStrokeLayer(int tool, int kind);
    // The brush at its place drawn into the stroke canvas (nothing without one).
    void stamp();

    // --- the items --------------------------------------------------------------------
    void PureAction(vx::Ref* item);
    void GlitterAction(vx::Ref* item);
    void GradualAction(vx::Ref* item);
    void FingerPrintAction(vx::Ref* item);
    void DiamondPasterAction(vx::Ref* item);
    // The tools no strip offers yet.
    void DiamondAction(vx::Ref* item);
    void ClayAction(vx::Ref* item);
    void FlowerPrintAction(vx::Ref* item);
    void ColorAction(vx::Ref* item);
    void Appriciation();
    void Change_Sound_Tag();
    void CreateDiamondPlaster();
    void textchange();

    // --- saving ------------------------------------------------------------------------
    // Renders A (painting and finger print), B (painting) and C (stickers and
    // prints) and writes them for the toe, or for the five toes of the foot
    // under isApplyToAll; false when a picture was not written.
    bool left_finger();
    void popup_message();
    void done();
    void applyToAll();
    void applyToAllYes(vx::Ref* item);
    // Shows the window-size pictures only around the nail, where they can be
    // seen, and the masked background only where it differs from the one under it.
    void fitToNail();
    void coverBackground();
    // The saved painting with the whole of its picture, where set-up put it.
    void showWholePainting();
    // Clears that part of a layer (in the layer's coordinates).
    void erase(vx::RenderTarget* target, const vx::Rect& part);
    // Widens the painted part of a layer (0: the base canvas).
    void paintedAdd(int tag, const vx::Rect& r);
    // A rect of the layer in a render target's pixels.
    static vx::Rect inLayerTarget(const vx::RenderTarget* target, const vx::Rect& r);

    // --- the gear and the pop-ups -----------------------------------------------------
    void create_SettingPanel();
    void ActionOnSettingPanel(vx::Ref* item);
    void popup_message_Level();
    void popup_message_Reset();
    void popup_menuaction(vx::Ref* item);
    void popup_menuaction_Level(vx::Ref* item);
    void popup_menuaction_reset(vx::Ref* item);
    void settingEnable();
    // Ends the share lock: the modal flag set by save and share is cleared.
    void sharing_btn();
    void touch_on_popup();
    void ShowSettingPanel();
    void HideSettingPanel();
    void EnabledPanel() {}
    void DisabledPanel() {}
    void Open_Setting_Panel();
    void OpenSettingPanel();
    void ReAlignPanel();
    void Navigation();
    void Redirect();

    // --- state ------------------------------------------------------------------------------
    float panelOffset = 0;
    int patternKind = 0;
    int saveGuard = 0;
    int strokeOpen = 0;
    int printUndo = 0;
    int currentTool = 0;
    int brushKind = 0;
    int stickerCount = 1;
    int printCount = 1;
    int fingerPrintId = toe::kFingerPrintBase;
    int nextStickerId = toe::kFirstSticker;
    int selectedStickerId = 0;
    int nextPrintId = toe::kFirstPrint;
    int highestSticker = 0;
    int highestPrint = 0;
    int lastStrokeTag = toe::kNoStroke;
    int undoDepth = 0;
    int stripSlid[toe::kCategories] = {};  // by tag - 1001
    int stripShown[toe::kStrips] = {};     // glitter, pure colour, spray, patterns, clip art
    int panelOpen = 0;
    uint8_t previousGuard = 0;
    uint8_t brushMode = 0;
    uint8_t stampMode = 0;
    uint8_t stickerPicking = 0;
    uint8_t flowerPrinting = 0;
    uint8_t printDeleting = 0;
    vx::Color3B printTint{0, 0, 0};
    std::vector<uint8_t> stickerLocked;  // by id, 0..kLastSticker
    std::string stickerPicture;
    std::string printPicture;
    unsigned tapSoundId = 0;
    unsigned panelSoundId = 0;
    vx::ValueMap toeRecord;  // filled only while a save writes it
    int dragging = 0;
    uint8_t praisePending = 0;
    uint8_t praiseBusy = 0;
    uint8_t paintSoundBusy = 0;
    unsigned paintSoundId = 0;
    unsigned praiseSoundId = 0;
    int brushStamps = 0;  // brush draws into a canvas so far
    // Where each stroke layer (by tag; 0 for the base canvas) holds paint, in
    // the layer's coordinates: outside it the picture is clear.
    std::map<int, vx::Rect> painted;
    vx::Vec2 touchPoint, movePoint, previousMovePoint;
    int popupOpen = 0;

    // --- the scene's children ---------------------------------------------------------------
    vx::RefPtr<vx::Sprite> background;
    vx::RefPtr<vx::Sprite> maskBackground;  // the mask's object; not in the scene after set-up
    vx::RefPtr<vx::Sprite> toeSprite;
    vx::RefPtr<vx::Sprite> nail;
    vx::RefPtr<vx::Sprite> nailMaskShape;  // the mask; not in the scene after set-up
    vx::RefPtr<vx::Sprite> nailGlow;
    vx::RefPtr<vx::Sprite> savedPainting;  // only when the toe has a saved painting
    vx::RefPtr<vx::RenderTarget> baseCanvas;
    vx::RefPtr<vx::RenderTarget> strokeCanvas;  // the newest stroke layer, or none
    vx::RefPtr<vx::Sprite> fingerPrintOverlay;
    vx::RefPtr<FxMask> nailMask;
    vx::RefPtr<vx::Sprite> brush;
    vx::RefPtr<vx::ParticleSystem> brushParticles;

    vx::RefPtr<vx::Sprite> colourPanel;
    vx::RefPtr<vx::MenuItemImage> brushSizeButtons[toe::kBrushSizes];
    vx::RefPtr<vx::Menu> brushSizeMenus[toe::kBrushSizes];
    vx::RefPtr<vx::Sprite> toolPanel;
    vx::RefPtr<vx::Sprite> iconBacks[toe::kCategories];
    vx::RefPtr<vx::MenuItemImage> categoryButtons[toe::kCategories];
    vx::RefPtr<vx::MenuItemImage> categoryRings[toe::kCategories];
    vx::RefPtr<vx::Menu> categoryMenus[toe::kCategories];
    vx::RefPtr<vx::Sprite> stickerPanel;
    vx::RefPtr<vx::Sprite> stickerControls[toe::kStickerControls];
    vx::RefPtr<vx::Sprite> leftPanel;
    vx::RefPtr<vx::MenuItemImage> undoButton, doneButton, applyAllButton;
    vx::RefPtr<vx::Menu> undoMenu, doneMenu, applyAllMenu;
    vx::RefPtr<vx::Label> applyAllLabel;
    vx::RefPtr<vx::Sprite> bottomPanel;
    vx::RefPtr<vx::MenuItemImage> leftArrow, rightArrow;
    vx::RefPtr<vx::Menu> leftArrowMenu, rightArrowMenu;

    struct ItemStrip {
        vx::RefPtr<vx::ScrollView> view;
        vx::RefPtr<vx::MenuItemImage> items[toe::kStripItems];
        vx::RefPtr<vx::Menu> menu;
        vx::RefPtr<vx::Sprite> highlights[toe::kStripItems];
    };
    ItemStrip strips[toe::kStrips];  // in the order of stripShown
    // The flower-print and tint strips and the tint strip's back item: no
    // layout places them, so they are not built; their actions skip them.
    ItemStrip flowerStrip, tintStrip;
    vx::RefPtr<vx::MenuItemImage> tintBackItem;

    vx::RefPtr<vx::MenuItemImage> settingsButton;  // the gear, tag 1001
    vx::RefPtr<vx::Menu> settingsMenu;
    // The settings panel's other items: the fan's five, then previous. None is
    // built here; the handler's branches skip the missing ones.
    vx::RefPtr<vx::MenuItemImage> panelItems[toe::kPanelItems];

    vx::RefPtr<vx::Layer> popupLayer;
    vx::RefPtr<vx::MenuItemImage> popupYes, popupClose;

    vx::RefPtr<vx::EventListenerKeyboard> keyListener;
    vx::EventListenerTouchOneByOne* touchListener = nullptr;  // owned by the dispatcher

  private:
    // The item picture placed next by the sticker actions; null for an item
    // number beyond the table, which places the previous picture again.
    void chooseSticker(vx::Ref* item, const std::string& picture, bool inRange);
    // Shows one highlight of a strip (all others hidden).
    void highlightItem(ItemStrip& strip, int n);
    void flash(vx::Ref* item);
    void slidePanels();
    void startPaintFeedback();
    void stopPaintFeedback();
    bool praiseTouch(vx::Sprite* brushSprite) const;
    void buildToe();
    void buildPanels();
    void buildNail();
    void buildPagerAndBottom();
    void restoreItem(int id, const vx::ValueMap& entry);
    // The strip of the current tool, or null.
    ItemStrip* currentStrip();
    bool anyStripSliding() const;
    void openCategory(int tag);
    void undo();
    // One page move of a strip's menu; true when it moved.
    bool pageMove(toe::Strip strip, bool right);
    void tapSound();
    void panelSound();
    // The pop-up pattern: a growing layer with the backdrop, the box, yes and
    // close, and the labels.
    void openPopup(const toe::PopupLabel* labels, int labelCount, int yesTag, vx::MenuItem::Callback yes,
                   int closeTag, vx::MenuItem::Callback close);
    // An answered pop-up is parked and, once its answer has run, removed.
    void retirePopup();
    void toggleMusic(vx::MenuItemImage* item);
    void toggleEffects(vx::MenuItemImage* item);
    void saveAndShare(vx::MenuItemImage* item);
    void openOrCloseFan();
    void previous(vx::MenuItemImage* item);
    // Stores 0 as the toe's finger print (toes 1..10 only).
    void clearFingerPrint();
};
