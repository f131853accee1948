#pragma once
// The bride series' hub: an outdoor picture with swaying trees and drifting
// clouds, five labelled picture buttons that open the series' scenes and a
// pulsing home button back to the series chooser. Every scene can be opened
// at any time; the hub remembers nothing but which button was tapped last
// (WhichLevel).
//
// Input: the whole event dispatcher is off for the first second and touches
// do nothing until the background's two-second wait is over. A button tap
// squashes it, bursts at it 0.1 s later, switches input off and leaves 1.0 s
// later under a round fade.
//
// An idle hub does not grow: a cloud goes once it has drifted past the right
// edge, and leaf sparkles and bursts remove themselves when they finish.
#include "bride/LevelScreenData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class ParticleSetup;

class LevelScreen : public vx::Layer {
  public:
    static vx::Scene* createScene();
    static LevelScreen* create();
    ~LevelScreen() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override {}
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void EnabledKeyBack();
    void showAds();
    void Cloud_Animation();
    // Opens the scene of button WhichLevel (2..6); any other value does nothing.
    void Navigation();
    void Touch_Enable();
    void Touch_Disable();
    // Input off now and on again `duration` later.
    void SettouchEnableWithDuration(float duration);
    void Tap_Sound();
    void Start_Vocal();
    void Entry_Sound();

    // Button and tree n, 1..6.
    vx::Sprite* button(int n) const { return _buttons[n].get(); }
    vx::Sprite* trunk(int n) const { return _trunks[n].get(); }
    vx::Sprite* crown(int n) const { return _crowns[n].get(); }
    vx::Sprite* homeButton() const { return _home.get(); }
    vx::Sprite* background() const { return _background.get(); }
    vx::Sprite* lastCloud() const { return _cloud.get(); }
    ParticleSetup* particles() const { return _particles.get(); }
    int cloudCount() const { return _cloudCount; }
    // True while the background's wait runs and touches do nothing.
    bool isWaiting() const;

  private:
    void tapHome();
    void tapCrown();
    void tapButton(int n);

    int _cloudCount = 0;
    vx::RefPtr<ParticleSetup> _particles;
    vx::RefPtr<vx::Sprite> _cloud;
    vx::RefPtr<vx::Sprite> _background;
    vx::Vec2 _touchPoint;
    // Index 0 stays empty so that entry n is button or tree n.
    vx::RefPtr<vx::Sprite> _buttons[hub::kCount + 1];
    vx::Vec2 _buttonPositions[hub::kCount + 1];
    vx::RefPtr<vx::Sprite> _trunks[hub::kCount + 1];
    vx::RefPtr<vx::Sprite> _crowns[hub::kCount + 1];
    vx::Vec2 _treePositions[hub::kCount + 1];
    vx::RefPtr<vx::Sprite> _home;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
};
