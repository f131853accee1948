#pragma once
// The desktop program: a window (or a headless surface), the frame loop, and
// the automation around it (input scripts, screenshots, a fixed clock).
#include <functional>
#include <string>
#include <vector>

#include "desktop/Options.h"

namespace desktop {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // no window, no writable folder, a screenshot not saved
constexpr int kExitUsage = 2;    // a bad command line or input script

// Puts the first scene up once the view and the design size are set; false
// ends the program with a failure. The default shows the demo scene.
using Launcher = std::function<bool()>;
bool launchDemo();

int run(const Options& options, const Launcher& launch = launchDemo);
// The whole program: parses args (without the program name) and runs.
int runWithArgs(const std::vector<std::string>& args, const Launcher& launch = launchDemo);

// $XDG_DATA_HOME/velmora/, else ~/.local/share/velmora/.
std::string defaultWritablePath();

}  // namespace desktop
