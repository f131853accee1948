#pragma once
// The first scene of every run: "Splash.png" for one second, then the main menu.
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vx {
class Scene;
}

class SplashScreen : public vx::Layer {
  public:
    static constexpr float kShowSeconds = 1.0f;

    // A new scene holding one splash layer (an empty scene if it fails).
    static vx::Scene* createScene();
    static SplashScreen* create();
    bool init() override;

  private:
    void showMainMenu();

    vx::RefPtr<vx::Sprite> _splash;
};
