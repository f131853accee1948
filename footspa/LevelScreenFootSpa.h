#pragma once
// The foot spa's hub: two level pictures (injury care, leg decoration) and a
// back button to the series chooser, on a background squashed with the whole
// layer to 0.8.
//
// Touches work from the start; a hit clicks, squashes the picture, switches
// all input off and leaves 0.4 s later: a level under a 0.5 s fade, back
// (after asking for an advertisement) under a 0.1 s fade. The back key is
// live after 1 s and does nothing.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "footspa/LevelScreenFootSpaData.h"

namespace vx {
class Scene;
}

class LevelScreenFootSpa : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static LevelScreenFootSpa* create();
    ~LevelScreenFootSpa() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void EnableKeyBack();
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    // Touch off now, on again `seconds` later (a pending switch-on is dropped).
    void Touch_Method(float seconds);
    void Start_Vocal();
    void Entry_Sound();
    void Tap_Sound();
    // The end of a level tap: input back on and a fade into level 1 or 2;
    // any other number does nothing.
    void openLevel(int level);

    // A node that touch-moved drags and touch-ended reports (a placement aid).
    void setDebugNode(vx::Node* node) { _debugNode = node; }

    // Level picture 1 or 2.
    vx::Sprite* level(int number) const { return _levels[number - 1].get(); }
    vx::Sprite* backButton() const { return _back.get(); }
    vx::Sprite* background() const { return _background.get(); }
    const vx::Vec2& touchPoint() const { return _touchPoint; }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }

  private:
    // Click, squash, all input off, and `then` after the hub's wait.
    void leaveBy(vx::Sprite* sprite, std::function<void()> then);
    void goBack();

    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::Sprite> _levels[footspa_hub::kLevels];
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::Node> _debugNode;
    vx::RefPtr<vx::Sprite> _background;
    vx::RefPtr<vx::Sprite> _back;
    vx::Vec2 _touchPoint;
};
