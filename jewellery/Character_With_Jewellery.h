#pragma once
// The jewellery series' last scene: the character idling in front of a
// background the player can change, wearing the designs saved in this run.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

namespace vx {
class Scene;
}

class Character_With_Jewellery : public vx::Layer {
  public:
    static constexpr int kBackgrounds = 5;
    static constexpr int kBgMenuTag = 131313;

    static vx::Scene* createScene();
    static Character_With_Jewellery* create();
    ~Character_With_Jewellery() override;
    bool init() override;

    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void Change_Bg(vx::Ref* sender);
    void Bg_Action();
    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    void Touch_Method(float seconds);
    void method_eye_animation();

    // Members as the game names them; tests read them.
    vx::RefPtr<vx::Sprite> Menu_Sprite;
    vx::RefPtr<vx::skel::SkeletonNode> Character;
    vx::Size Win_Size;
    vx::Vec2 Touch_Point;
    vx::RefPtr<vx::Sprite> Bg_Sprite;
    vx::RefPtr<vx::Sprite> Left_Eye, Right_Eye;
    vx::RefPtr<vx::Sprite> Crown_Image, Neckless_Image, Breclet_Image;
    int Bg_No = 0;
    vx::RefPtr<vx::MenuItemImage> Bg_Item;
    vx::RefPtr<vx::Menu> Bg_Menu;
    vx::RefPtr<vx::EventListenerKeyboard> Key_Listener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> Touch_Listener;
};
