#pragma once
// The fourth series' hub: one picture per play scene (spa, makeup, dress-up)
// with a label beside it, and a pulsing home button back to the series
// chooser. Every scene is open at all times; the hub keeps no state.
//
// Input: keys from 1 s on (the back key does nothing), touches from 2 s on.
// A level tap switches every input and timer of the hub off, pulses the
// level's label, bursts at the picture and round-fades into the scene in
// 1.0 s; home asks for an interstitial and fades into the chooser in 0.1 s.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "salon/Level_ScreenData.h"

namespace vx {
class Scene;
}
class MoreAppBTNCommon;
class ParticleSetup;

class Level_Screen : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static Level_Screen* create();
    ~Level_Screen() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    // Round-fades into level 1, 2 or 3; any other number does nothing.
    void navigation_Method(int n);
    void EnableTouch();
    void DisableTouch();
    void EnableKeyBack();
    void DisableKeyBack();
    void DisplayAdd();
    void Tap_Sound();
    // Touch off now, on again `seconds` later (a pending switch-on is dropped).
    void Touch_Method(float seconds);
    // Touch_Method(0.5) and the sprite flies back to `point`, then to local z 1.
    void Touch_End_MovingSprite(vx::Sprite* sprite, const vx::Vec2& point);

    // Level picture and label n, 1..3.
    vx::Sprite* level(int n) const { return _levels[n - 1].get(); }
    vx::Sprite* label(int n) const { return _labels[n - 1].get(); }
    vx::Sprite* homeButton() const { return _home.get(); }
    vx::Sprite* backButton() const { return _back.get(); }
    vx::Sprite* decoration() const { return _decoration.get(); }
    vx::Sprite* innerFlowers() const { return _innerFlowers.get(); }
    MoreAppBTNCommon* moreApps() const { return _moreApps.get(); }
    ParticleSetup* particles() const { return _particles.get(); }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }
    const vx::Vec2& touchPoint() const { return _touchPoint; }
    float homeRest() const { return _homeRest; }

  private:
    void tapBack();
    void tapLevel(int n);
    void tapHome();

    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::Sprite> _levels[salon_hub::kLevels];
    vx::RefPtr<vx::Sprite> _labels[salon_hub::kLevels];
    vx::RefPtr<vx::Sprite> _home, _back, _decoration, _innerFlowers;
    vx::RefPtr<MoreAppBTNCommon> _moreApps;
    vx::Vec2 _touchPoint;
    float _homeRest = 0;
};
