/*
 * Checks that static host calls, addressed by class path, method name and signature, are answered
 * and logged on the desktop. The fixture rebuilds the shared in-process host around each test. One
 * test looks up the known methods and compares the log of a few calls; the other installs a
 * handler and watches it run after the log line.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopHost.h"
#include "engine/base/Log.h"
#include "engine/platform/host/Host.h"

namespace desktop {
namespace {

namespace host = vx::host;

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The host is one shared instance, so it is emptied before the desktop methods go in.
        host::InProcessHost::instance().clear();
        installDesktopHost();
    }
    void TearDown() override { host::InProcessHost::instance().clear(); }
};

TEST_F(DesktopHostTest, EveryKnownMethodIsPresentAndLogsItsCall) {
    for (const auto& m : knownHostMethods()) {
        SCOPED_TRACE(std::string(m.method) + " " + m.signature);
        ASSERT_TRUE(host::parseSignature(m.signature));
        EXPECT_TRUE(host::InProcessHost::instance().has(m.classPath, m.method, m.signature));
    }
    // The capture starts after the presence loop, and the final comparison is exact: an extra line
    // or another order fails.
    vx::LogCapture log;
    EXPECT_TRUE(host::callStaticVoid("org/vanto2dx/lib/Vanto2dxGoogleAnalytics", "sendScreen",
                                     "(Ljava/lang/String;)V", {"velmora : Main_Scren"}));
    EXPECT_TRUE(host::callStaticVoid("org/vanto2dx/cpp/AppActivity", "submitScore", "(Ljava/lang/String;I)V",
                                     {"board", 12}));
    // Queries answer their defaults.
    EXPECT_FALSE(host::callStaticBool("org/vanto2dx/cpp/AppActivity", "CheckInstalledAppVersion", "()Z"));
    EXPECT_EQ(host::callStaticFloat("org/vanto2dx/cpp/MediaManager", "getTotalDuration",
                                    "(Ljava/lang/String;)F", {"a.mp3"}),
              0.0f);
    // Strings are logged in quotes and numbers bare, joined by a comma; a call without arguments
    // ends at its signature.
    const std::vector<std::string> expected = {
        "host: org/vanto2dx/lib/Vanto2dxGoogleAnalytics.sendScreen (Ljava/lang/String;)V \"velmora : "
        "Main_Scren\"",
        "host: org/vanto2dx/cpp/AppActivity.submitScore (Ljava/lang/String;I)V \"board\", 12",
        "host: org/vanto2dx/cpp/AppActivity.CheckInstalledAppVersion ()Z",
        "host: org/vanto2dx/cpp/MediaManager.getTotalDuration (Ljava/lang/String;)F \"a.mp3\"",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(DesktopHostTest, DefinedBehaviourRunsAfterTheLogLine) {
    std::vector<std::string> order;
    vx::setLogSink([&](std::string_view tag, std::string_view line) { order.push_back(std::string(line)); });
    defineHostMethod("org/vanto2dx/cpp/AppActivity", "CheckInstalledAppVersion", "()Z",
                     [&](const host::Args&) -> host::Result {
                         order.push_back("handler");
                         return true;
                     });
    // The default answer is false, so true shows that the handler's result came back.
    EXPECT_TRUE(host::callStaticBool("org/vanto2dx/cpp/AppActivity", "CheckInstalledAppVersion", "()Z"));
    // The sink holds order by reference, so it is removed before the ASSERT below can return early
    // and destroy order.
    vx::setLogSink(nullptr);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0].find("CheckInstalledAppVersion"), std::string::npos);
    EXPECT_EQ(order[1], "handler");
}

}  // namespace
}  // namespace desktop
