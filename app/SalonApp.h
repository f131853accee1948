#pragma once
// The game's application object and its start-up.
#include "engine/platform/Application.h"

class SalonApp : public vx::Application {
  public:
    // The launch sequence; always true.
    bool applicationDidFinishLaunching() override;
    // Pauses the scene manager and the effects and silences both volumes.
    void applicationDidEnterBackground() override;
    // Resumes both; a volume comes back to 1 only while its switch is on.
    void applicationWillEnterForeground() override;
    // RGBA 8/8/8/8, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs() override;

    // The engine activity's interstitial (no scene uses it).
    void showInterstitial();
};

// The host's initialisation entry: logs a line, makes the one SalonApp and
// hands it to the process-wide owner, which destroys any earlier instance.
// Android calls it from the library's load hook; the desktop program and
// tests call it (or startGame) directly.
void initSalonApp();
// The instance the owner holds, or null before initSalonApp.
SalonApp* salonApp();

// What a host without its own platform layer does after the entry: the entry,
// the GL attributes, then the launch sequence (which makes a view if there is
// none and runs the splash). The launch's answer.
bool startGame();

// The name of the view the launch makes when none exists.
inline constexpr const char* kViewName = "AndroidSampleProject";
