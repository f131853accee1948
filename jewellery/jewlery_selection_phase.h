#pragma once
// The jewellery series' entry: a carousel of kind cards (crown, bracelet,
// necklace) with arrows, a back button to the series chooser and a language
// button kept off screen. Choosing the crown or the bracelet opens the design
// board a second later.
//
// The layer is squashed to 0.8 vertically, and every touch test is made in
// its own (squashed) space, where the cards and arrows are placed.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}

class jewlery_selection_phase : public vx::Layer {
  public:
    static constexpr int kLanguageTag = 30;
    static constexpr int kLanguageZ = 1000;

    static vx::Scene* createScene();
    static jewlery_selection_phase* create();
    ~jewlery_selection_phase() override;
    bool init() override;

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void method_back(vx::Ref* sender);
    void method_multilang(vx::Ref* sender);
    void method_navigation();
    void metohd_set_touch_on();
    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    void Touch_Method(float seconds);
    void method_sound() {}
    void Crown_View();
    void Neckless_View();
    void Breslet_View();

    // Members as the game names them; tests read them.
    int Nav_Target = 0;
    int Carousel_State = 0;
    vx::Size Win_Size;
    vx::Vec2 Touch_Point;
    vx::RefPtr<vx::Sprite> Bg_Sprite;
    vx::RefPtr<vx::MenuItemImage> Back_Item;
    vx::RefPtr<vx::Menu> Back_Menu;
    vx::RefPtr<vx::Sprite> Neckless_Card, Breslet_Card, Crown_Card;
    vx::RefPtr<vx::Sprite> Next_Arrow, Prev_Arrow;
    vx::RefPtr<vx::EventListenerKeyboard> Key_Listener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> Touch_Listener;
    vx::RefPtr<vx::MenuItemImage> Lang_Item;
    vx::RefPtr<vx::Menu> Lang_Menu;
    vx::RefPtr<vx::ParticleSystem> Shine_Particle;

  private:
    void nextArrow();
    void prevArrow();
    void chooseCard(vx::Sprite* card, int kind);
    // A move-to wrapped in back-in-out easing.
    static void slide(vx::Sprite* card, float seconds, const vx::Vec2& to);
    // The bracelet card's y, which the "create" artwork lowers.
    static float braceletY();
};
