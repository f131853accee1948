#pragma once
// What the desktop program shows until the game's own start-up runs: a
// background, a sprite that moves and turns on actions, and a button that
// answers the mouse (it swells while pressed, changes colour on each tap and
// follows a drag). The back key ends the program. Lines are logged with the
// tag "demo".
#include "engine/scene/Scene.h"

namespace desktop {

constexpr int kDemoButtonTag = 2;
constexpr int kDemoMoverTag = 3;

vx::Scene* createDemoScene();

}  // namespace desktop
