// The bridge against a real JVM: Java calls the exported native callbacks,
// found by their exported names, and the game calls the Java bridge class.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "app/EngineThread.h"
#include "app/Globals.h"
#include "app/SalonApp.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/host/JniHost.h"
#include "tests/support/Harness.h"
#include "tests/support/TestJvm.h"

// SetUp below calls this hook by hand, since here the test starts the JVM itself and no Java
// loadLibrary call runs it.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

constexpr const char* kBridge = "com/quillfen/vanto2dx/jni/AndroidJNI";
// Java_ plus the class path with its slashes as underscores. Adding a method name gives the
// symbol, e.g. ...AndroidJNI_PauseView. An underscore inside a method name would have to be
// escaped as _1, so plain joining works only while no name in the table has one.
constexpr const char* kPrefix = "Java_com_quillfen_vanto2dx_jni_AndroidJNI_";

struct Native {
    const char* name;
    const char* signature;
};
// Each signature must match the Java declaration exactly, or RegisterNatives fails for the whole
// table.
const Native kNatives[] = {
    {"getMorePath", "(Ljava/lang/String;)V"},
    {"isMoreAppShowFromService", "(Z)V"},
    {"isshowFullAdAtLevelScreenFromService", "(Z)V"},
    {"PauseView", "()V"},
    {"ResumeView", "()V"},
    {"FullAdClosedCallback", "(Z)V"},
    {"getMoreAppImgPath", "([Ljava/lang/String;[Ljava/lang/String;)V"},
    {"getMoreAppBtnImgPath", "([Ljava/lang/String;[Ljava/lang/String;)V"},
    {"getMoreAppExtras", "([I)V"},
    {"InternetTrueCallback", "()V"},
    {"InternetFalseCallback", "()V"},
    {"SignInSuccessfully", "()V"},
    {"SignOutSuccessfully", "()V"},
    {"ScaleMyView", "(Ljava/lang/String;)V"},
};

// Runs once per process, before the first test, because a process can hold only one JVM. A fatal
// failure here keeps the tests from running at all.
class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_TRUE(vx::test::startTestJvm(VX_TEST_BRIDGE_JAR, vm, env));

        // Bound by their exported names, as the host's loader would find them.
        jclass bridge = env->FindClass(kBridge);
        ASSERT_NE(bridge, nullptr);
        std::vector<JNINativeMethod> methods;
        for (const Native& n : kNatives) {
            // Searches the symbols already loaded into the process, so a callback that is compiled
            // in but not exported comes back null.
            void* fn = dlsym(RTLD_DEFAULT, (std::string(kPrefix) + n.name).c_str());
            ASSERT_NE(fn, nullptr) << kPrefix << n.name << " is not exported";
            methods.push_back({const_cast<char*>(n.name), const_cast<char*>(n.signature), fn});
        }
        ASSERT_EQ(env->RegisterNatives(bridge, methods.data(), static_cast<jint>(methods.size())), JNI_OK);
        // This thread was not entered from Java, so no returning native frame would free the local
        // reference.
        env->DeleteLocalRef(bridge);

        // The load hook: the JNI backend and the one application object.
        ASSERT_GE(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    }
};
// Registered during static initialisation, before main runs the tests. The framework owns the
// environment and deletes it.
const auto* g_vm = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

class Bridge : public vx::test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        restoreLoadTimeGlobals();
        // Callbacks fired on this thread then act inside the call, while those from another thread
        // wait for the next frame.
        markEngineThread();
        // Drops lines left by earlier work, since the tests compare the whole log exactly.
        takeJavaLog();
    }
    void TearDown() override {
        // A Java exception left pending would make most further JNI calls invalid.
        EXPECT_FALSE(vx::host::currentEnv()->ExceptionCheck());
        Harness::TearDown();
        restoreLoadTimeGlobals();
    }
    static std::string takeJavaLog() {
        return vx::host::callStaticString(kBridge, "takeLog", "()Ljava/lang/String;");
    }
    // A failed assertion leaves only this helper; the calling test still runs on.
    static void fire(const char* method) { ASSERT_TRUE(vx::host::callStaticVoid(kBridge, method, "()V")); }
};

TEST_F(Bridge, TheLoadHookMadeTheApplicationAndTheJniBackend) {
    EXPECT_EQ(vx::host::activeBackend(), vx::host::Backend::Jni);
    EXPECT_NE(salonApp(), nullptr);
}

TEST_F(Bridge, JavaReachesEveryCallback) {
    vx::LogCapture log;
    fire("fireAll");
    // The accent takes two bytes and the emoji four, as in standard UTF-8. JNI's own modified form
    // would give six bytes for the emoji.
    EXPECT_EQ(MoreAppPath, "/data/more/caf\xC3\xA9 \xF0\x9F\x98\x80.png");
    EXPECT_TRUE(isMoreAppShowFromService);
    EXPECT_TRUE(isshowFullAdAtLevelScreenFromService);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(FullAdClosed);
    EXPECT_EQ(MoreAppImgPath, (std::vector<std::string>{"/p/1.png", "/p/2.png"}));
    EXPECT_EQ(MoreAppImgUrl, std::vector<std::string>{"http://u/1"});
    EXPECT_EQ(MoreAppBTNImgPath, std::vector<std::string>{"/b/1.png"});
    EXPECT_EQ(MoreAppBTNImgUrl, (std::vector<std::string>{"http://b/1", "http://b/2"}));
    EXPECT_EQ(MoreAppExtras, (std::vector<int>{7, 8}));
    EXPECT_EQ(MoreInterstitialDisplayRate, 7);
    EXPECT_EQ(MoreInterstitialRefreshRate, 8);
    EXPECT_EQ(MoreBTNRefreshRate, 3);
    EXPECT_TRUE(log.contains("Internet True Callback"));
    EXPECT_TRUE(log.contains("Internet False Callback"));
    EXPECT_EQ(ScalePixels, 91.0f);
    EXPECT_TRUE(IsScaleWithAnimation);
    // No scene runs: the view squash answers the host from inside its callback.
    EXPECT_EQ(takeJavaLog(), "taskbarRemoveCallback");

    fire("fireResume");
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(Bridge, CallbacksFromAJavaThreadReachTheGameOnTheNextFrame) {
    fire("fireFromThread");
    EXPECT_TRUE(MoreAppPath.empty());
    EXPECT_TRUE(MoreAppImgPath.empty());
    EXPECT_FALSE(director()->isPaused());
    // The queued calls run within this one frame, the pause included.
    step();
    EXPECT_EQ(MoreAppPath, "/from/thread.png");
    EXPECT_EQ(MoreAppImgPath, std::vector<std::string>{"/t.png"});
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(Bridge, TheGameReachesJava) {
    demoClass::removeSticker(3);
    demoClass::rateThisApp();
    EXPECT_EQ(takeJavaLog(),
              "deleteFile Image_Save_Hand_3.png\n"
              "deleteFile Image_PhotoSave_Hand3.png\n"
              "deleteFile Image_PhotoSave_Sticker3.png\n"
              "rateThisApp");
    // A class the JVM lacks is skipped, and a query answers its default.
    EXPECT_FALSE(demoClass::isNewVersionOfAppInstalled());
    demoClass::QELPromotion_ShowMoreButton();
    // Looking up a missing class raises a Java exception, which the bridge must have cleared by
    // now.
    EXPECT_FALSE(vx::host::currentEnv()->ExceptionCheck());
}

}  // namespace
