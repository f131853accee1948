// The settings file from untrusted bytes: loading must neither crash nor leak,
// and what the store then flushes must load again without being set aside.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

// A writable folder of our own for the whole run, removed at exit.
struct Folder {
    std::string path;
    Folder() {
        path = (std::filesystem::temp_directory_path() / "vx-settings-fuzz-XXXXXX").string();
        if (!::mkdtemp(path.data())) std::abort();
        path += "/";
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vx::LogCapture quiet;
    static const Folder scratch;
    static const std::string& folder = scratch.path;
    static const std::string path = folder + vx::UserDefault::kFileName;
    static const std::string bad = path + ".bad";
    quiet.clear();

    auto* files = vx::FileUtils::getInstance();
    files->setWritablePath(folder);
    files->removeFile(bad);
    if (!files->writeBytesToFile(data, size, path)) std::abort();
    vx::UserDefault::reopen();

    auto* store = vx::UserDefault::getInstance();
    for (const char* key : {"b", "Scale_Ratio", "1000", ""}) {
        store->getBoolForKey(key);
        store->getIntegerForKey(key);
        store->getFloatForKey(key);
        store->getDoubleForKey(key);
        store->getStringForKey(key);
    }
    store->setStringForKey("fuzz", std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    if (!store->flush()) std::abort();
    files->removeFile(bad);
    vx::UserDefault::reopen();
    if (files->isFileExist(bad)) std::abort();
    return 0;
}
