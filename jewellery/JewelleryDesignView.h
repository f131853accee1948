#pragma once
// The jewellery design board: a display form of the chosen kind, a category
// bar that opens item panels, a base chosen first and charms dragged, pinched
// and twisted onto it; the next button saves the design layer as a picture
// and shows the character wearing it.
//
// The implementation is split by concern: set-up (JewelleryDesignView.cpp),
// panels and choices (JewelleryDesignViewPanels.cpp), touch and the drop test
// (JewelleryDesignViewTouch.cpp), saving (JewelleryDesignViewSave.cpp); the
// tables live in JewelleryDesignViewData.
//
// Members keep the names the game's documents give them; tests read them.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "jewellery/JewelleryDesignViewData.h"

namespace vx {
class Scene;
}

class JewelleryDesignView : public vx::Layer {
  public:
    struct Item_Panel {
        vx::RefPtr<vx::ScrollView> Scroll;
        vx::RefPtr<vx::MenuItemImage> Items[jewellery::kPanelItems];  // index i: item i + 1
        vx::RefPtr<vx::Menu> Menus[jewellery::kPanelItems];
    };

    static vx::Scene* createScene();
    static JewelleryDesignView* create();
    ~JewelleryDesignView() override;
    bool init() override;

    // --- input -------------------------------------------------------------------
    void onTouchesBegan(const std::vector<vx::Touch*>& touches, vx::Event* event) override;
    void onTouchesMoved(const std::vector<vx::Touch*>& touches, vx::Event* event) override;
    void onTouchesEnded(const std::vector<vx::Touch*>& touches, vx::Event* event) override;
    // A touch the system takes away ends as a lift, so no charm stays held and
    // the scroll views take touches again.
    void onTouchesCancelled(const std::vector<vx::Touch*>& touches, vx::Event* event) override {
        onTouchesEnded(touches, event);
    }
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    void Touch_Method(float seconds);

    // --- bars and panels -----------------------------------------------------------
    void Create_CrownHorizontalPanel();
    void Create_NecklessHorizontalPanel();
    void Create_BrecletHorizontalPanel();
    void CrownVerticalPanel();
    void NecklessVerticalPanel();
    void BrecletVerticalPanel();
    void DiamondVerticalPanel();
    void FlowerVerticalPanel();
    void FruitVerticalPanel();
    void ShapeVerticalPanel();
    void AnimalFaceVerticalPanel();
    void ButtonVerticalPanel();
    void MusicVerticalPanel();
    void PendentVerticalPanel();

    void CrownVerticalPanel_Open(vx::Ref* sender);
    void NecklessVerticalPanel_Open(vx::Ref* sender);
    void BrecletVerticalPanel_Open(vx::Ref* sender);
    void DiamondVerticalPanel_Open(vx::Ref* sender);
    void FlowerVerticalPanel_Open(vx::Ref* sender);
    void FruitVerticalPanel_Open(vx::Ref* sender);
    void ShapeVerticalPanel_Open(vx::Ref* sender);
    void AnimalFaceVerticalPanel_Open(vx::Ref* sender);
    void ButtonVerticalPanel_Open(vx::Ref* sender);
    void MusicVerticalPanel_Open(vx::Ref* sender);
    void PendentVerticalPanel_Open(vx::Ref* sender);

    void Change_Crown(vx::Ref* sender);
    void Change_Neckless(vx::Ref* sender);
    void Change_Breclet(vx::Ref* sender);
    void Change_Diamond(vx::Ref* sender);
    void Change_Flower(vx::Ref* sender);
    void Change_Fruit(vx::Ref* sender);
    void Change_Shape(vx::Ref* sender);
    void Change_AnimalFace(vx::Ref* sender);
    void Change_Button(vx::Ref* sender);
    void Change_Music(vx::Ref* sender);
    void Change_Pendent(vx::Ref* sender);

    void AllPanelClose();
    void SelectionZero();
    void Scale_In_Out() {}
    void CameraButtonShow();
    void CameraButtonHide();

    // --- placing -------------------------------------------------------------------
    bool isCollisionBetweenSpriteA(vx::Sprite* a, vx::Sprite* b, bool pixelPerfect);
    void Apperication();
    void Scroll_Touch_Off();
    void Scroll_Touch_On();
    void SettingHide();
    void SeetingShow();

    // --- saving ----------------------------------------------------------------------
    void Next_Action(vx::Ref* sender);
    void Camera_backAction(vx::Ref* sender);
    void Camera_frontAction(vx::Ref* sender);
    void PhotoSave();
    void Photo_Get();
    vx::Sprite* maskedSpriteWithSprite(vx::Sprite* textureSprite, vx::Sprite* maskSprite, float x, float y);

    // The panel record of a panel, and the charm carrying a tag in the design layer.
    Item_Panel& panelOf(jewellery::Panel panel);
    vx::Sprite* charmWithTag(int tag) const;
    // The category bar's scroll view, buttons and count on this board.
    vx::ScrollView* categoryScroll() const;
    vx::RefPtr<vx::MenuItemImage>* categoryItems();
    std::size_t categoryCount() const;

    // --- members -------------------------------------------------------------------
    vx::RefPtr<vx::Sprite> Menu_Sprite;
    vx::RefPtr<vx::Sprite> Bg_Sprite;
    vx::RefPtr<vx::Sprite> Bottom_Panel;
    vx::RefPtr<vx::Sprite> Statue;
    vx::RefPtr<vx::Sprite> Category_Bar;
    vx::RefPtr<vx::Sprite> Vertical_Panel_Bg;
    vx::RefPtr<vx::Sprite> Probe_Dot;
    vx::RefPtr<vx::Sprite> Crown_Base;
    vx::RefPtr<vx::Sprite> Collision_Body;
    vx::RefPtr<vx::Sprite> Neckless_Base;
    vx::RefPtr<vx::Sprite> Pendent_Sprite;
    vx::RefPtr<vx::Sprite> Breclet_Base;
    vx::RefPtr<vx::Sprite> New_Charm;
    vx::RefPtr<vx::MenuItemImage> Camera_Item;
    vx::RefPtr<vx::Menu> Camera_Menu;
    vx::RefPtr<vx::MenuItemImage> Retake_Item;
    vx::RefPtr<vx::Menu> Retake_Menu;
    vx::RefPtr<vx::Touch> Touch_One;
    vx::RefPtr<vx::Touch> Touch_Two;
    float Max_Scale = 0;
    float Min_Scale = 0;
    float Rotation_Angle = 0;
    int Crown_No = 0, Breclet_No = 0, Neckless_No = 0;
    int Diamond_No = 0, Flower_No = 0, Fruit_No = 0, Shape_No = 0, AnimalFace_No = 0, Button_No = 0,
        Music_No = 0;
    int Touch_Mode = 0;
    int Is_Charm_Held = 0;
    int Held_Tag = 0;
    int Charm_Count = 0;
    vx::Vec2 Last_Drop_Point;
    int Last_Drop_Tag = 0;
    vx::RefPtr<vx::MenuItemImage> Next_Item;
    vx::RefPtr<vx::Menu> Next_Menu;
    vx::RefPtr<vx::LayerColor> Design_Layer;
    vx::RefPtr<vx::RenderTarget> Test_Texture;
    vx::RefPtr<vx::Sprite> Photo_Sprite;
    vx::RefPtr<vx::ScrollView> Crown_Category_Scroll;
    vx::RefPtr<vx::MenuItemImage> Crown_Category_Items[5];
    vx::RefPtr<vx::Menu> Crown_Category_Menus[5];
    vx::RefPtr<vx::ScrollView> Neckless_Category_Scroll;
    vx::RefPtr<vx::MenuItemImage> Neckless_Category_Items[9];
    vx::RefPtr<vx::Menu> Neckless_Category_Menus[9];
    vx::RefPtr<vx::ScrollView> Breclet_Category_Scroll;
    vx::RefPtr<vx::MenuItemImage> Breclet_Category_Items[6];
    vx::RefPtr<vx::Menu> Breclet_Category_Menus[6];
    Item_Panel Breclet_Panel, Crown_Panel, Diamond_Panel, Flower_Panel, Fruit_Panel, Shape_Panel,
        Neckless_Panel, AnimalFace_Panel, Button_Panel, Music_Panel, Pendent_Panel;
    vx::Vec2 Touch_Point;
    vx::RefPtr<vx::EventListenerKeyboard> Key_Listener;
    vx::RefPtr<vx::EventListenerTouchAllAtOnce> Touch_Listener;

  private:
    // Set-up of the kind's statue, design layer, base, body and bar.
    void buildKind(int kind);
    void buildBar(const jewellery::BarSpec& bar, vx::RefPtr<vx::ScrollView>& scroll,
                  vx::RefPtr<vx::MenuItemImage>* items, vx::RefPtr<vx::Menu>* menus);
    void buildPanel(jewellery::Panel panel);
    // The steps every panel opening shares.
    void openPanel(jewellery::Panel panel);
    void clearBoard();
    void chooseBase(int kind, vx::Ref* sender);
    void chooseCharm(jewellery::Panel panel, vx::Ref* sender);
    void rearmPraise(bool cancelPending = true);
    void burst(const char* plist, const vx::Vec2& position);
    // Where a touch lies on the board.
    vx::Vec2 boardPoint(const vx::Vec2& world) const;
    // The three touch-ended branches of a drag release.
    void releaseDrag(vx::Sprite* held, float offset);
    // Draws the design layer into a new picture and saves it; true when written.
    bool saveDesign(const std::string& file);
};
