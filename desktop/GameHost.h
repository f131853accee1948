#pragma once
// The host methods the game calls, as the desktop program answers them. Every
// call is logged (tag "host"); two have behaviour of their own:
//   deleteFile   deletes a bare file name in the writable folder; a name with
//                a path separator or "..", or one that is not a plain file
//                there, is refused and logged;
//   getInstance  (the main menu's back key) ends the program.
// Every other method only logs.
#include <string>

namespace desktop {

// The desktop host with the game's two methods on top.
void installGameHost();
// The launcher for run(): installs the game host and starts the game through
// the same entry the host uses (startGame), which shows the splash.
bool launchGame();

// deleteFile's rule: true when the name is a bare file name it may delete.
bool isDeletableName(const std::string& name);

}  // namespace desktop
