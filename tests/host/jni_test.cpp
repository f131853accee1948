// The JNI backend against a real JVM running the Java host class vxtest.Host.
// One JVM per process, started once for the whole program.
#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/host/InProcessHost.h"
#include "engine/platform/host/JniHost.h"
#include "tests/support/TestJvm.h"

using namespace vx::host;

namespace {
constexpr const char* kHost = "vxtest/Host";

// What the game side of the callbacks received, as plain C++ values.
struct Received {
    std::vector<std::string> texts;
    std::vector<bool> flags;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> lists;
    std::vector<std::vector<int>> ints;
    int nothings = 0;
} g_received;
// Guards g_received, which the callbacks write and the tests read; each function below takes it
// for itself, so no caller may hold it already.
std::mutex g_receivedMutex;

void gotText(std::string s) {
    std::lock_guard lock(g_receivedMutex);
    g_received.texts.push_back(std::move(s));
}
void gotFlag(bool b) {
    std::lock_guard lock(g_receivedMutex);
    g_received.flags.push_back(b);
}
void gotLists(std::vector<std::string> a, std::vector<std::string> b) {
    std::lock_guard lock(g_receivedMutex);
    g_received.lists.emplace_back(std::move(a), std::move(b));
}
void gotInts(std::vector<int> v) {
    std::lock_guard lock(g_receivedMutex);
    g_received.ints.push_back(std::move(v));
}
void gotNothing() {
    std::lock_guard lock(g_receivedMutex);
    ++g_received.nothings;
}
}  // namespace

// Shaped like the game's exported callbacks: unpack, then call plain C++.
extern "C" {
JNIEXPORT void JNICALL Java_vxtest_Host_onText(JNIEnv* env, jclass, jstring s) {
    gotText(jni::toUtf8(env, s));
}
JNIEXPORT void JNICALL Java_vxtest_Host_onFlag(JNIEnv*, jclass, jboolean b) {
    gotFlag(jni::toBool(b));
}
JNIEXPORT void JNICALL Java_vxtest_Host_onTexts(JNIEnv* env, jclass, jobjectArray a, jobjectArray b) {
    gotLists(jni::toUtf8List(env, a), jni::toUtf8List(env, b));
}
JNIEXPORT void JNICALL Java_vxtest_Host_onInts(JNIEnv* env, jclass, jintArray v) {
    gotInts(jni::toInts(env, v));
}
JNIEXPORT void JNICALL Java_vxtest_Host_onNothing(JNIEnv*, jclass) {
    gotNothing();
}
}

namespace {

// Runs once before the first test: starts the VM, binds the native callbacks and, last, hands the
// VM to the host layer. From then on calls go to Java, and by that time fireCallbacks can find its
// natives.
class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_TRUE(vx::test::startTestJvm(VX_TEST_HOST_JAR, vm, env));

        jclass host = env->FindClass(kHost);
        ASSERT_NE(host, nullptr) << "test host class missing from " << VX_TEST_HOST_JAR;
        // Each signature must match the native method's declaration in the Java class, or
        // RegisterNatives fails. The casts are there because JNINativeMethod holds char* and not
        // const char*.
        const JNINativeMethod natives[] = {
            {const_cast<char*>("onText"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(Java_vxtest_Host_onText)},
            {const_cast<char*>("onFlag"), const_cast<char*>("(Z)V"),
             reinterpret_cast<void*>(Java_vxtest_Host_onFlag)},
            {const_cast<char*>("onTexts"), const_cast<char*>("([Ljava/lang/String;[Ljava/lang/String;)V"),
             reinterpret_cast<void*>(Java_vxtest_Host_onTexts)},
            {const_cast<char*>("onInts"), const_cast<char*>("([I)V"),
             reinterpret_cast<void*>(Java_vxtest_Host_onInts)},
            {const_cast<char*>("onNothing"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(Java_vxtest_Host_onNothing)},
        };
        // Explicit, because these functions live in the test program and not in a library that
        // Java code loads.
        ASSERT_EQ(env->RegisterNatives(host, natives, static_cast<jint>(std::size(natives))), JNI_OK);
        // This thread does not return into Java here, so the local reference would otherwise stay
        // in its table.
        env->DeleteLocalRef(host);
        attachJavaVM(vm);
    }
    // The VM stays up until the process ends: it cannot be restarted, and
    // destroying it would wait on its own threads.
};
// Registered while globals are initialised, which is before the tests run. GoogleTest owns the
// object and deletes it.
const auto* g_vmEnvironment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Fetches the calls the Java class has noted and empties its log; most tests compare the text
// exactly, so each reading must start from nothing.
std::string takeJavaLog() {
    return callStaticString(kHost, "takeLog", "()Ljava/lang/String;");
}

class JniHost : public ::testing::Test {
  protected:
    void SetUp() override {
        // With any other backend the calls would be answered in process and say nothing about
        // Java.
        ASSERT_EQ(activeBackend(), Backend::Jni);
        takeJavaLog();
    }
    void TearDown() override {
        // Nothing may be left pending for the next JNI call.
        EXPECT_FALSE(currentEnv()->ExceptionCheck());
    }
};

}  // namespace

TEST_F(JniHost, EverySignatureInUseReachesJava) {
    struct Case {
        const char* method;
        const char* sig;
        Args args;
        JavaType result;
        Result answer;
        const char* javaSaw;
    };
    // Java lists each text's code points in hex, so 1f600 shows one character that arrived whole.
    // The measure case gives 3.0 for "a" plus U+1F600, and a later test gets 3.0 for "ab": two
    // code points in both, although the first has three UTF-16 units.
    const Case cases[] = {
        {"ping", "()V", {}, JavaType::Void, {}, "ping"},
        {"isReady", "()Z", {}, JavaType::Boolean, true, "isReady"},
        {"text",
         "(Ljava/lang/String;)V",
         {"caf\xC3\xA9 \xF0\x9F\x98\x80"},
         JavaType::Void,
         {},
         "text caf\xC3\xA9 \xF0\x9F\x98\x80 [63 61 66 e9 20 1f600]"},
        {"textInt",
         "(Ljava/lang/String;I)V",
         {"board", -7},
         JavaType::Void,
         {},
         "textInt board [62 6f 61 72 64] -7"},
        {"measure",
         "(Ljava/lang/String;)F",
         {"a\xF0\x9F\x98\x80"},
         JavaType::Float,
         3.0f,
         "measure a\xF0\x9F\x98\x80 [61 1f600]"},
        {"flag", "(Z)V", {true}, JavaType::Void, {}, "flag true"},
        {"flag", "(Z)V", {false}, JavaType::Void, {}, "flag false"},
        {"number", "(I)V", {INT_MIN}, JavaType::Void, {}, "number -2147483648"},
        {"intText", "(ILjava/lang/String;)V", {2, "d"}, JavaType::Void, {}, "intText 2 d [64]"},
        {"event",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {"c", "a", "", 42},
         JavaType::Void,
         {},
         "event c [63] a [61]  [] 42"},
    };
    for (const auto& c : cases) {
        const auto r = callStatic(kHost, c.method, c.sig, c.args, c.result);
        EXPECT_TRUE(r.called) << c.method;
        EXPECT_EQ(r.value, c.answer) << c.method;
        EXPECT_EQ(takeJavaLog(), c.javaSaw) << c.method;
    }
}

// The text is built with its length, as the NUL would end it early: 1 for a, 1 for NUL, 2 for b
// and a space, 4 for U+1F600, 1 for a space and 3 for the euro sign make 12 bytes.
TEST_F(JniHost, TextComesBackUnchanged) {
    // A NUL and a character beyond 16 bits: both are altered by modified UTF-8.
    const std::string text("a\0b \xF0\x9F\x98\x80 \xE2\x82\xAC", 12);
    EXPECT_EQ(callStaticString(kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {text}), text);
    const auto nothing = callStatic(kHost, "nothing", "()Ljava/lang/String;", {}, JavaType::String);
    // An empty string alone could also mean a skipped call; called rules that out.
    EXPECT_TRUE(nothing.called);
    EXPECT_EQ(nothing.value, Result(std::string()));
}

TEST_F(JniHost, NativeCallbacksReceivePlainValues) {
    {
        // The block frees the lock before fireCallbacks, whose callbacks take the same mutex and
        // would otherwise wait for it for good.
        std::lock_guard lock(g_receivedMutex);
        g_received = {};
    }
    ASSERT_TRUE(callStaticVoid(kHost, "fireCallbacks", "()V"));
    std::lock_guard lock(g_receivedMutex);
    EXPECT_EQ(g_received.texts, (std::vector<std::string>{"caf\xC3\xA9 \xF0\x9F\x98\x80", ""}));
    EXPECT_EQ(g_received.flags, (std::vector<bool>{true, false}));
    using Lists = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>;
    // Two calls. An empty array and an array holding one empty text must stay distinct, so the
    // second call gives {} and {""}.
    EXPECT_EQ(g_received.lists, (Lists{{{"a", "\xF0\x9F\x98\x80", ""}, {}}, {{}, {""}}}));
    EXPECT_EQ(g_received.ints, (std::vector<std::vector<int>>{{3, -1, INT_MAX, INT_MIN}, {}}));
    EXPECT_EQ(g_received.nothings, 1);
}

TEST_F(JniHost, FailedLookupsAreSkippedWithDefaults) {
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
        Args args;
        JavaType result;
        Result fallback;
        const char* logged;
    };
    // The last case differs from the others: the method exists, but an Int does not fit its String
    // parameter, so the log speaks of a skipped call.
    const Case cases[] = {
        {"vxtest/Missing", "ping", "()V", {}, JavaType::Void, {}, "class vxtest/Missing not found"},
        {"vxtest/Missing", "isReady", "()Z", {}, JavaType::Boolean, false, "class vxtest/Missing not found"},
        {kHost, "absent", "()V", {}, JavaType::Void, {}, "vxtest/Host.absent ()V not found"},
        {kHost,
         "absent",
         "(Ljava/lang/String;)F",
         {"x"},
         JavaType::Float,
         0.0f,
         "absent (Ljava/lang/String;)F not found"},
        // Exists with another signature.
        {kHost, "ping", "(I)V", {1}, JavaType::Void, {}, "vxtest/Host.ping (I)V not found"},
        {kHost,
         "isReady",
         "()Ljava/lang/String;",
         {},
         JavaType::String,
         std::string(),
         "isReady ()Ljava/lang/String; not found"},
        {kHost, "text", "(Ljava/lang/String;)V", {3}, JavaType::Void, {}, "skipped"},
    };
    for (const auto& c : cases) {
        // A new capture per case keeps one case's log line from satisfying the next.
        vx::LogCapture log;
        const auto r = callStatic(c.cls, c.method, c.sig, c.args, c.result);
        EXPECT_FALSE(r.called) << c.logged;
        EXPECT_EQ(r.value, c.fallback) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // JNI lookups that fail leave an exception pending, and it has to be cleared before
        // further JNI calls.
        EXPECT_FALSE(currentEnv()->ExceptionCheck()) << c.logged;
    }
    EXPECT_EQ(takeJavaLog(), "");
    // The VM is still usable.
    EXPECT_TRUE(callStaticBool(kHost, "isReady", "()Z"));
}

TEST_F(JniHost, JavaExceptionsAreClearedAndGiveDefaults) {
    vx::LogCapture log;
    // The call counts as made although Java throws: the method was found and run, and only an
    // answer would be replaced by the default.
    EXPECT_TRUE(callStaticVoid(kHost, "fail", "()V"));
    EXPECT_FALSE(currentEnv()->ExceptionCheck());
    const auto r = callStatic(kHost, "failQuery", "()Z", {}, JavaType::Boolean);
    EXPECT_TRUE(r.called);
    EXPECT_EQ(r.value, Result(false));
    EXPECT_EQ(log.count("threw"), 2u);
    EXPECT_TRUE(callStaticVoid(kHost, "ping", "()V"));
    EXPECT_EQ(takeJavaLog(), "ping");
}

TEST_F(JniHost, OtherThreadsAreAttachedForTheirCalls) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // A JNIEnv belongs to one thread, and a new native thread has none until it is attached to
        // the VM.
        threads.emplace_back([t] {
            EXPECT_TRUE(callStaticVoid(kHost, "number", "(I)V", {t}));
            EXPECT_FLOAT_EQ(callStaticFloat(kHost, "measure", "(Ljava/lang/String;)F", {"ab"}), 3.0f);
        });
    }
    for (auto& th : threads) th.join();
    const std::string javaLog = takeJavaLog();
    // The threads finish in no fixed order, so the log is searched and not compared.
    for (int t = 0; t < 4; ++t) EXPECT_NE(javaLog.find("number " + std::to_string(t)), std::string::npos);
}

TEST_F(JniHost, WithoutTheVmCallsGoInProcess) {
    JavaVM* vm = attachedJavaVM();
    attachJavaVM(nullptr);
    {
        // ping is not defined in process, so the recorder is what makes the call succeed.
        RecordingHost rec;
        EXPECT_EQ(activeBackend(), Backend::InProcess);
        EXPECT_TRUE(callStaticVoid(kHost, "ping", "()V"));
        EXPECT_EQ(rec.calls().size(), 1u);
    }
    // Has to be restored, or later JniHost tests would fail in SetUp on the backend.
    attachJavaVM(vm);
    EXPECT_TRUE(callStaticVoid(kHost, "ping", "()V"));
    // A single ping: the one made without the VM did not reach Java.
    EXPECT_EQ(takeJavaLog(), "ping");
}
