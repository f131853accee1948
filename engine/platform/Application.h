#pragma once
// The application object: one per process. The game derives from it; the
// frame loop calls the life-cycle hooks.
#include <functional>
#include <string>
#include <vector>

namespace vx {

// Surface attributes asked of the GL context; data only on our side.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
    BELARUSIAN,
};

enum class Platform { LINUX, ANDROID };

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed instance that still lives, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // Sets the default attributes; override to ask for others.
    virtual void initGLContextAttrs();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // From the locale environment (LC_ALL, LC_MESSAGES, LANG); English when
    // unset or unknown.
    static LanguageType getCurrentLanguage();
    // Two-letter ISO 639-1 code of the locale, "en" when unset.
    static std::string getCurrentLanguageCode();
    static Platform getTargetPlatform();

    // Logs the address (tag "url") and records it; it reaches the system
    // browser only when opening was enabled (the desktop program enables it on
    // request). True when the address was handed over.
    static bool openURL(const std::string& url);
    static void setOpenURLEnabled(bool enabled);
    static bool isOpenURLEnabled();
    // Every address asked for, in order, opened or not.
    static std::vector<std::string> getOpenedURLs();
    static void clearOpenedURLs();
    // What hands an address to the system; the default runs xdg-open. A null
    // function restores the default.
    using URLOpener = std::function<bool(const std::string& url)>;
    static void setURLOpener(URLOpener opener);
};

}  // namespace vx
