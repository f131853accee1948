#pragma once
// The host's more-apps button: a sprite with no picture until the host allows
// it and its picture file exists, then that picture; taps on it go to the
// host. The scene that adds the layer places the button itself.
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}

class MoreAppBTNCommon : public vx::Layer {
  public:
    static constexpr const char* kScreenName = "Tarrowind : MoreAppBTNCommon";
    static constexpr float kParked = 100000;

    static MoreAppBTNCommon* create();
    // A scene holding one more-apps layer.
    static vx::Scene* createScene();
    ~MoreAppBTNCommon() override;
    bool init() override;

    // Shows the host's picture once allowed and readable; then stops.
    void update(float dt) override;
    bool onTouchBegan(vx::Touch* touch, vx::Event* event) override;
    void onTouchMoved(vx::Touch* touch, vx::Event* event) override;
    void onTouchEnded(vx::Touch* touch, vx::Event* event) override;

    void EnableTouch();
    void DisableTouch();
    void Touch_Method(float seconds);

    vx::Sprite* imgMoreAppBTN() const { return _imgMoreAppBTN.get(); }
    bool isShown() const { return _shown; }
    vx::EventListenerTouchOneByOne* touchListener() const { return _touchListener.get(); }

  private:
    // Opens the host's file as the button's picture; false when it is no
    // readable picture.
    bool takePicture(const std::string& path);

    vx::RefPtr<vx::EventListenerTouchOneByOne> _touchListener;
    vx::RefPtr<vx::Sprite> _imgMoreAppBTN;
    vx::Vec2 _touchPoint;
    bool _shown = false;
    // The file as it was when it last failed to open, so an unreadable file
    // is not decoded again every frame, only once it changes.
    std::string _failedPath;
    std::uintmax_t _failedSize = 0;
    std::int64_t _failedTime = 0;
};
