/*
 * Keeps the process-wide side of the application: the current instance, the GL attributes, the
 * language lookup and the addresses to open. What is shared sits in one State behind one mutex,
 * held just long enough to read or change a field. An address is logged and recorded first, then
 * checked against the enabled flag and its own form, and at last handed to the installed opener or
 * to a spawned xdg-open.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace vx {

namespace {

struct State {
    // Not recursive: code that holds it must not call an Application method that locks it again.
    std::mutex mutex;
    Application* instance = nullptr;
    GLContextAttrs glAttrs;
    bool openURLEnabled = false;
    std::vector<std::string> openedURLs;
    Application::URLOpener opener;
};

State& state() {
    static State* s = new State();  // outlives every application object
    return *s;
}

// True means the child process started, not that a browser showed the address; the exit status is
// dropped.
bool spawnBrowser(const std::string& url) {
    // argv form: the address is never seen by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error code instead of setting errno, hence strerror(err) below.
    int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        logTag("url", "cannot start xdg-open: %s", std::strerror(err));
        return false;
    }
    // Reap the child so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can end the wait early, so EINTR waits again; any other failure ends the
        // thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::string localeName() {
    // The first variable that is set and not empty wins: with LC_ALL="" and LANG="de_DE.UTF-8" the
    // result is "de_DE.UTF-8".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

}  // namespace

Application::Application() {
    std::lock_guard lock(state().mutex);
    state().instance = this;
}

Application::~Application() {
    std::lock_guard lock(state().mutex);
    // A later object may have taken the slot; destroying an older one must not clear it.
    if (state().instance == this) state().instance = nullptr;
}

Application* Application::getInstance() {
    std::lock_guard lock(state().mutex);
    return state().instance;
}

void Application::initGLContextAttrs() {
    setGLContextAttrs(GLContextAttrs{});
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    std::lock_guard lock(state().mutex);
    state().glAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    std::lock_guard lock(state().mutex);
    return state().glAttrs;
}

std::string Application::getCurrentLanguageCode() {
    std::string locale = localeName();
    std::string code;
    for (char c : locale) {
        // Keeps what stands before the first separator: "pt_BR.UTF-8" gives "pt".
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name no language; "C.UTF-8" was cut to "c" above and ends here too.
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

LanguageType Application::getCurrentLanguage() {
    static const struct {
        const char* code;
        LanguageType language;
    } table[] = {
        {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"nn", LanguageType::NORWEGIAN},
        {"no", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},
        {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
        {"be", LanguageType::BELARUSIAN},
    };
    std::string code = getCurrentLanguageCode();
    // A code the table lacks, such as "sv", falls through to English.
    for (const auto& entry : table)
        if (code == entry.code) return entry.language;
    return LanguageType::ENGLISH;
}

Platform Application::getTargetPlatform() {
#ifdef __ANDROID__
    return Platform::ANDROID;
#else
    return Platform::LINUX;
#endif
}

bool Application::openURL(const std::string& url) {
    logTag("url", "%s", url.c_str());
    URLOpener opener;
    {
        std::lock_guard lock(state().mutex);
        // Recorded before the enabled check, so refused addresses are listed as well.
        state().openedURLs.push_back(url);
        if (!state().openURLEnabled) return false;
        // Copied so that it runs after the lock is released; an opener that calls back into
        // Application would otherwise deadlock.
        opener = state().opener;
    }
    // A leading '-' would reach the opener as an option, not an address.
    if (url.empty() || url.front() == '-') {
        logTag("url", "not an address; not opened");
        return false;
    }
    return opener ? opener(url) : spawnBrowser(url);
}

void Application::setOpenURLEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().openURLEnabled = enabled;
}

bool Application::isOpenURLEnabled() {
    std::lock_guard lock(state().mutex);
    return state().openURLEnabled;
}

std::vector<std::string> Application::getOpenedURLs() {
    std::lock_guard lock(state().mutex);
    return state().openedURLs;
}

void Application::clearOpenedURLs() {
    std::lock_guard lock(state().mutex);
    state().openedURLs.clear();
}

void Application::setURLOpener(URLOpener opener) {
    std::lock_guard lock(state().mutex);
    state().opener = std::move(opener);
}

}  // namespace vx
