/*
 * Puts the game's two special methods on top of the logging host, then starts the game.
 * installGameHost() first fills in the whole default table and then redefines deleteFile and
 * getInstance; the other order would wipe out both.
 */
#include "desktop/GameHost.h"

#include <filesystem>
#include <system_error>

#include "app/HostClasses.h"
#include "app/SalonApp.h"
#include "desktop/DesktopHost.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

void deleteFile(const std::string& name) {
    if (!isDeletableName(name)) {
        vx::logTag(vx::host::kLogTag, "deleteFile refused \"%s\": not a bare file name", name.c_str());
        return;
    }
    const std::string folder = vx::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) {
        vx::logTag(vx::host::kLogTag, "deleteFile refused \"%s\": no writable folder", name.c_str());
        return;
    }
    // Plain joining relies on the folder ending in a slash, which run() sees to.
    const std::string path = folder + name;
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link whose target is gone still
    // counts as present.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) {
        vx::logTag(vx::host::kLogTag, "deleteFile \"%s\": no such file", name.c_str());
        return;
    }
    // A link goes, never what it points to; folders are not files.
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) {
        vx::logTag(vx::host::kLogTag, "deleteFile refused \"%s\": not a file", name.c_str());
        return;
    }
    if (!fs::remove(path, ec) || ec)
        vx::logTag(vx::host::kLogTag, "deleteFile \"%s\" failed: %s", name.c_str(), ec.message().c_str());
}

}  // namespace

// Any ".." is refused, even inside a name such as "a..b". An embedded zero is refused because the
// system would cut the path there.
bool isDeletableName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos && name != ".";
}

void installGameHost() {
    installDesktopHost();
    defineHostMethod(hostclass::kBridge, "deleteFile", "(Ljava/lang/String;)V",
                     [](const vx::host::Args& args) -> vx::host::Result {
                         // A call without arguments becomes an empty name, which is refused and
                         // logged.
                         deleteFile(args.empty() ? std::string() : args[0].text());
                         return {};
                     });
    defineHostMethod(hostclass::kAppActivity, "getInstance", "()V",
                     [](const vx::host::Args&) -> vx::host::Result {
                         vx::Director::getInstance()->end();
                         return {};
                     });
}

bool launchGame() {
    // Before the start, so that host calls made while starting already find their handlers.
    installGameHost();
    return startGame();
}

}  // namespace desktop
