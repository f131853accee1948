/*
 * Checks the process-wide side of Application: which object is registered, the GL attributes, the
 * language read from the environment and the handing over of addresses. This state outlives a
 * single test, so helpers put it back: LocaleEnvironment restores the variables, and the OpenURL
 * fixture resets the opener, the switch and the record. No browser is started, because a recording
 * function stands in for the system opener.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

using namespace vx;

namespace {

struct TestApp : Application {
    bool launched = false;
    bool applicationDidFinishLaunching() override { return launched = true; }
};

TEST(Application, TheLiveInstanceIsTheOneLastCreated) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        auto first = std::make_unique<TestApp>();
        EXPECT_EQ(Application::getInstance(), first.get());
        // The process-wide owner replaces an earlier object: the newer one stays registered.
        auto second = std::make_unique<TestApp>();
        // Destroying the older object must not clear the registration, which by now belongs to the
        // newer one.
        first.reset();
        EXPECT_EQ(Application::getInstance(), second.get());
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, GLContextAttributesDefaultToRgba8Depth24Stencil8) {
    // Odd values go in first, so the defaults read below must come from initGLContextAttrs and not
    // from an untouched start.
    Application::setGLContextAttrs(GLContextAttrs{1, 2, 3, 4, 5, 6, 7});
    TestApp app;
    app.initGLContextAttrs();
    GLContextAttrs a = Application::getGLContextAttrs();
    EXPECT_EQ((std::array{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits,
                          a.multisamplingCount}),
              (std::array{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_EQ(Application::getTargetPlatform(), Platform::LINUX);
}

// Clears the locale variables for one scope and restores them at its end, so the machine's own
// locale cannot change a result.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (auto* v : kVars) {
            const char* s = std::getenv(v);
            // Copied before the variable is unset, as getenv's pointer may not survive that. An
            // unset variable is kept apart from one set to an empty string, so that it is unset
            // again later.
            _saved.push_back(s ? std::optional<std::string>(s) : std::nullopt);
            ::unsetenv(v);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kVars); ++i) {
            if (_saved[i])
                ::setenv(kVars[i], _saved[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::optional<std::string>> _saved;
};

TEST(Application, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        LanguageType language;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, LanguageType::ENGLISH, "en"},
        {nullptr, "C", LanguageType::ENGLISH, "en"},
        {nullptr, "fr_FR.UTF-8", LanguageType::FRENCH, "fr"},
        {nullptr, "de", LanguageType::GERMAN, "de"},
        {nullptr, "nb_NO.UTF-8", LanguageType::NORWEGIAN, "nb"},
        {nullptr, "sr_RS@latin", LanguageType::ENGLISH, "sr"},
        {"ja_JP.UTF-8", "fr_FR.UTF-8", LanguageType::JAPANESE, "ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        // Made anew for each case: without it the LC_ALL or LANG of one row would still be set in
        // the next.
        LocaleEnvironment env;
        if (c.lcAll) ::setenv("LC_ALL", c.lcAll, 1);
        if (c.lang) ::setenv("LANG", c.lang, 1);
        // LC_ALL wins over LANG, so the last row gives Japanese. Language and code can differ:
        // "sr_RS@latin" has no language type here and falls back to English, while its code stays
        // "sr".
        EXPECT_EQ(Application::getCurrentLanguage(), c.language);
        EXPECT_EQ(Application::getCurrentLanguageCode(), c.code);
    }
}

class OpenURL : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::clearOpenedURLs();
        // The function captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        Application::setURLOpener([this](const std::string& url) {
            handedOver.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Application::setOpenURLEnabled(false);
        Application::setURLOpener(nullptr);
        Application::clearOpenedURLs();
    }
    std::vector<std::string> handedOver;
};

TEST_F(OpenURL, AddressesAreLoggedAndRecordedButNotOpenedByDefault) {
    LogCapture log;
    EXPECT_FALSE(Application::isOpenURLEnabled());
    // The opener would return true, so false shows that it was not called while opening is
    // switched off.
    EXPECT_FALSE(Application::openURL("https://example.org/privacy?a=1&b='2'"));
    EXPECT_EQ(Application::getOpenedURLs(),
              std::vector<std::string>{"https://example.org/privacy?a=1&b='2'"});
    EXPECT_TRUE(log.contains("url: https://example.org/privacy?a=1&b='2'"));
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(OpenURL, WhenEnabledAddressesGoToTheSystemOpener) {
    Application::setOpenURLEnabled(true);
    LogCapture log;
    // Blanks, semicolons and brackets reach the opener unchanged.
    EXPECT_TRUE(Application::openURL("https://example.org/a b;$(id)"));
    EXPECT_FALSE(Application::openURL("--help"));
    EXPECT_FALSE(Application::openURL(""));
    EXPECT_EQ(handedOver, std::vector<std::string>{"https://example.org/a b;$(id)"});
    // The two refused strings are recorded as well: three entries, of which one was handed over.
    EXPECT_EQ(Application::getOpenedURLs().size(), 3u);
}

}  // namespace
