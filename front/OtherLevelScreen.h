#pragma once
// The series chooser: four thumbnails, one per series, each fading into that
// series' entry scene; home and the back key return to the main menu.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}
class MoreAppBTNCommon;

class OtherLevelScreen : public vx::Layer {
  public:
    static constexpr int kThumbnailCount = 4;
    using SceneFactory = vx::Scene* (*)();
    struct Target {
        vx::Vec2 position;  // in the layer's space
        SceneFactory open;
    };
    // Thumbnails 1..4 (index 0..3); picture "LevelThumb<n>.png".
    static const Target kThumbnails[kThumbnailCount];

    static vx::Scene* createScene();
    static OtherLevelScreen* create();
    ~OtherLevelScreen() override;
    bool init() override;

    void update(float dt) override {}
    void onKeyReleased(int keyCode, vx::Event* event) override;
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

    // Thumbnail 1..4.
    vx::Sprite* thumbnail(int number) const { return _thumbnails[number - 1].get(); }
    vx::Sprite* homeButton() const { return _home.get(); }
    vx::Sprite* background() const { return _background.get(); }
    MoreAppBTNCommon* moreApps() const { return _moreApps.get(); }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }
    vx::EventListenerKeyboard* keyListener() const { return _keyListener.get(); }

  private:
    // Squash, switch input off and fade to the target 0.4 s later.
    void open(vx::Sprite* sprite, SceneFactory target);

    vx::RefPtr<vx::Sprite> _background;
    vx::RefPtr<vx::Sprite> _home;
    vx::RefPtr<vx::Sprite> _thumbnails[kThumbnailCount];
    vx::RefPtr<MoreAppBTNCommon> _moreApps;
    vx::RefPtr<vx::EventListenerKeyboard> _keyListener;
    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::Vec2 _touchPoint;
};
