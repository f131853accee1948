/*
 * Passes the arguments, without the program name, to runWithArgs with launchGame.
 */
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/GameHost.h"

int main(int argc, char** argv) {
    return desktop::runWithArgs(std::vector<std::string>(argv + 1, argv + argc), desktop::launchGame);
}
