/*
 * Tests calls to Java-style static methods when no Java VM is attached. A call names a class, a
 * method and a signature; its arguments must fit the signature, and a handler registered with the
 * process-wide host answers, or a default comes back. A RecordingHost, while it lives, notes the
 * calls and can script answers or say which methods exist. Handlers are defined before the calls
 * that need them, and the fixture clears the host after each of its tests.
 */
#include "engine/platform/host/InProcessHost.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"

using namespace vx::host;

namespace {
constexpr const char* kBridge = "com/example/Bridge";
constexpr const char* kActivity = "com/example/Activity";

class HostCalls : public ::testing::Test {
  protected:
    // The host is one object for the process, so handlers left behind would answer calls in later
    // tests.
    void TearDown() override { InProcessHost::instance().clear(); }
    InProcessHost& host = InProcessHost::instance();
};
}  // namespace

TEST(HostSignature, ParsesFieldTypes) {
    using T = JavaType;
    struct Case {
        const char* sig;
        std::vector<T> params;
        T result;
    };
    // Covers each primitive letter, text, arrays and other classes. An array is one Array
    // parameter whatever its depth or element, so ([Ljava/lang/String;[[IJ)D has three parameters:
    // Array, Array, Long.
    const Case cases[] = {
        {"()V", {}, T::Void},
        {"()Z", {}, T::Boolean},
        {"(Ljava/lang/String;)V", {T::String}, T::Void},
        {"(Ljava/lang/String;I)V", {T::String, T::Int}, T::Void},
        {"(Ljava/lang/String;)F", {T::String}, T::Float},
        {"(Z)V", {T::Boolean}, T::Void},
        {"(I)V", {T::Int}, T::Void},
        {"(ILjava/lang/String;)V", {T::Int, T::String}, T::Void},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {T::String, T::String, T::String, T::Int},
         T::Void},
        {"()Ljava/lang/String;", {}, T::String},
        {"([Ljava/lang/String;[[IJ)D", {T::Array, T::Array, T::Long}, T::Double},
        {"(BCSLjava/util/List;)Ljava/lang/Object;", {T::Byte, T::Char, T::Short, T::Object}, T::Object},
    };
    for (const auto& c : cases) {
        const auto sig = parseSignature(c.sig);
        ASSERT_TRUE(sig) << c.sig;
        EXPECT_EQ(sig->params, c.params) << c.sig;
        EXPECT_EQ(sig->result, c.result) << c.sig;
    }
}

// Among these: no result type, void as a parameter or array element, text before or after the
// signature, an unknown letter, an empty or unclosed class name, and an array with no element
// type. None may give a partial result.
TEST(HostSignature, RejectsMalformedText) {
    for (const char* bad : {"", "V", "()", "(", "(I", "(V)V", "()VV", "(Q)V", "(L;)V", "(Ljava/lang/String)V",
                            "([)V", "()[V", "I()V"}) {
        EXPECT_FALSE(parseSignature(bad)) << bad;
    }
}

TEST_F(HostCalls, DefinedHandlersReceiveArgumentsAndAnswer) {
    // Copied out of the handler so that the arguments can be compared after the call has returned.
    Args seen;
    host.define(kBridge, "event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                [&](const Args& a) {
                    seen = a;
                    return Result();
                });
    host.define(kActivity, "isNew", "()Z", [](const Args&) { return Result(true); });
    // Answers with the text's length, so "abcd" must give 4.0, which proves that the argument
    // arrived.
    host.define(kActivity, "duration", "(Ljava/lang/String;)F",
                [](const Args& a) { return Result(static_cast<float>(a[0].text().size())); });
    host.define(kActivity, "name", "(I)Ljava/lang/String;",
                [](const Args& a) { return Result("n" + std::to_string(a[0].integer())); });

    EXPECT_TRUE(callStaticVoid(kBridge, "event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                               {"cat", "act", "", 42}));
    EXPECT_EQ(seen, (Args{"cat", "act", "", 42}));
    EXPECT_TRUE(callStaticBool(kActivity, "isNew", "()Z"));
    EXPECT_FLOAT_EQ(callStaticFloat(kActivity, "duration", "(Ljava/lang/String;)F", {"abcd"}), 4.0f);
    EXPECT_EQ(callStaticString(kActivity, "name", "(I)Ljava/lang/String;", {7}), "n7");
}

TEST_F(HostCalls, MissingMethodsGiveDefaultsAndALogLine) {
    host.define(kBridge, "show", "()V", [](const Args&) { return Result(); });
    vx::LogCapture log;
    // Same name, other class or signature: still missing.
    EXPECT_FALSE(callStaticVoid(kActivity, "show", "()V"));
    // One Int fits (I)V, so this call fails on the lookup and not on its arguments.
    EXPECT_FALSE(callStaticVoid(kBridge, "show", "(I)V", {1}));
    EXPECT_FALSE(callStaticBool(kBridge, "isNew", "()Z"));
    EXPECT_EQ(callStaticFloat(kBridge, "duration", "(Ljava/lang/String;)F", {"x"}), 0.0f);
    EXPECT_EQ(callStaticString(kBridge, "name", "()Ljava/lang/String;"), "");
    // One line for each of the five failed calls above.
    EXPECT_EQ(log.count("not found"), 5u);
    EXPECT_TRUE(log.contains("com/example/Activity.show ()V"));
}

TEST_F(HostCalls, CallsThatDoNotFitTheirSignatureAreSkipped) {
    int runs = 0;
    const char* sig = "(Ljava/lang/String;I)V";
    host.define(kBridge, "submit", sig, [&](const Args&) {
        ++runs;
        return Result();
    });
    // No arguments, too few, too many, swapped, and a bool or float in place of the Int: none is
    // converted to fit.
    const Args badArgs[] = {{}, {"board"}, {"board", 3, 4}, {3, "board"}, {"board", true}, {"board", 3.0f}};
    vx::LogCapture log;
    for (const auto& args : badArgs) EXPECT_FALSE(callStaticVoid(kBridge, "submit", sig, args));
    // The result type asked for must be the signature's.
    EXPECT_FALSE(callStaticBool(kBridge, "submit", sig, {"board", 3}));
    // The arguments fit here; asking for Int from a method that returns void is what stops the
    // call.
    EXPECT_FALSE(callStatic(kBridge, "submit", sig, {"board", 3}, JavaType::Int).called);
    // The handler is registered under a signature that cannot be parsed, so the call is skipped
    // even though the text matches.
    host.define(kBridge, "broken", "(I", [&](const Args&) { return Result(); });
    EXPECT_FALSE(callStaticVoid(kBridge, "broken", "(I", {1}));
    EXPECT_EQ(runs, 0);
    // Six bad lists plus the two wrong result types and the broken signature make 9.
    EXPECT_EQ(log.count("skipped"), std::size(badArgs) + 3);

    EXPECT_TRUE(callStaticVoid(kBridge, "submit", sig, {"board", 3}));
    EXPECT_EQ(runs, 1);
}

TEST_F(HostCalls, AnswerOfTheWrongTypeGivesTheDefault) {
    host.define(kBridge, "isNew", "()Z", [](const Args&) { return Result(std::string("yes")); });
    vx::LogCapture log;
    // The plain bool call would return false whether or not the handler ran; the full result keeps
    // the two apart.
    const auto r = callStatic(kBridge, "isNew", "()Z", {}, JavaType::Boolean);
    EXPECT_TRUE(r.called);
    EXPECT_EQ(r.value, Result(false));
    EXPECT_TRUE(log.contains("wrong type"));
}

TEST_F(HostCalls, RecordingHostKeepsCallsInOrder) {
    // Nothing is defined in this test. The calls succeed because a recorder treats unknown methods
    // as present.
    RecordingHost rec;
    EXPECT_TRUE(callStaticVoid(kActivity, "hideMore", "()V"));
    EXPECT_TRUE(callStaticVoid(kBridge, "deleteFile", "(Ljava/lang/String;)V", {"a.png"}));
    EXPECT_TRUE(callStaticVoid(kBridge, "setCustomDimension", "(ILjava/lang/String;)V", {2, "x"}));
    EXPECT_TRUE(callStaticVoid(kBridge, "setTrack", "(Z)V", {true}));
    EXPECT_TRUE(callStaticVoid(kBridge, "deleteFile", "(Ljava/lang/String;)V", {"b.png"}));

    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].key, (MethodKey{kActivity, "hideMore", "()V"}));
    EXPECT_EQ(calls[2].args, (Args{2, "x"}));
    EXPECT_EQ(calls[3].describe(), "com/example/Bridge.setTrack (Z)V true");
    const auto deletes = rec.callsTo("deleteFile");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[0].args, (Args{"a.png"}));
    EXPECT_EQ(deletes[1].args, (Args{"b.png"}));

    rec.clearCalls();
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(HostCalls, RecordingHostDecidesWhatExists) {
    int defined = 0;
    host.define(kBridge, "deleteFile", "(Ljava/lang/String;)V", [&](const Args&) {
        ++defined;
        return Result();
    });
    host.define(kActivity, "isNew", "()Z", [](const Args&) { return Result(false); });
    {
        // The inner block ends the recorder's life while the defined handlers stay registered.
        RecordingHost rec;
        rec.answer(kActivity, "isNew", "()Z", true);  // scripted beats defined
        rec.answer(kActivity, "duration", "(Ljava/lang/String;)F", 2.5f);
        rec.answer(kActivity, "title", "()Ljava/lang/String;", "T");
        rec.setMissing(kActivity, "showMore", "()V");
        rec.setMissingClass("com/example/Gone");

        EXPECT_TRUE(callStaticVoid(kBridge, "deleteFile", "(Ljava/lang/String;)V", {"a.png"}));
        EXPECT_EQ(defined, 1);  // defined handlers still run under a recorder
        EXPECT_TRUE(callStaticBool(kActivity, "isNew", "()Z"));
        EXPECT_FLOAT_EQ(callStaticFloat(kActivity, "duration", "(Ljava/lang/String;)F", {"x.mp3"}), 2.5f);
        EXPECT_EQ(callStaticString(kActivity, "title", "()Ljava/lang/String;"), "T");
        EXPECT_FALSE(callStaticVoid(kActivity, "showMore", "()V"));
        EXPECT_FALSE(callStaticVoid("com/example/Gone", "anything", "()V"));
        // Unknown but present by default: called, default answer.
        EXPECT_TRUE(callStaticVoid(kActivity, "hideMore", "()V"));
        const auto unknownQuery = callStatic(kActivity, "check", "()Z", {}, JavaType::Boolean);
        EXPECT_TRUE(unknownQuery.called);
        EXPECT_EQ(unknownQuery.value, Result(false));

        // Affects only methods that are neither scripted nor defined, so hideMore now fails while
        // isNew still answers.
        rec.setUnknownMethodsPresent(false);
        EXPECT_FALSE(callStaticVoid(kActivity, "hideMore", "()V"));
        EXPECT_TRUE(callStaticBool(kActivity, "isNew", "()Z"));

        std::vector<bool> found;
        for (const auto& c : rec.calls()) found.push_back(c.found);
        // In call order: four that answered, showMore and the missing class, hideMore and check
        // under the default rule, then hideMore refused and isNew found. Calls that fail are
        // recorded too.
        EXPECT_EQ(found, (std::vector<bool>{true, true, true, true, false, false, true, true, false, true}));
    }
    // Gone with the recorder: its answers and its presence rule.
    EXPECT_FALSE(callStaticBool(kActivity, "isNew", "()Z"));
    EXPECT_FALSE(callStaticVoid(kActivity, "hideMore", "()V"));
}

// A handler calls the host again and removes itself while it is still running. Holding a lock or a
// reference into the registry across the handler would break this.
TEST_F(HostCalls, HandlersMayCallTheHost) {
    RecordingHost rec;
    host.define(kBridge, "outer", "()V", [](const Args&) {
        callStaticVoid(kBridge, "inner", "(I)V", {1});
        InProcessHost::instance().remove(kBridge, "outer", "()V");
        return Result();
    });
    rec.setUnknownMethodsPresent(false);
    EXPECT_TRUE(callStaticVoid(kBridge, "outer", "()V"));
    EXPECT_FALSE(callStaticVoid(kBridge, "outer", "()V"));
    // The outer call is recorded before its handler runs, so it precedes inner. The third entry is
    // the second outer, not found because the handler removed itself.
    const auto calls = rec.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].key.method, "outer");
    EXPECT_EQ(calls[1].key.method, "inner");
    EXPECT_FALSE(calls[2].found);
}

TEST_F(HostCalls, ConcurrentCallsAreAllRecordedInEachThreadsOrder) {
    RecordingHost rec;
    // Atomic because the handler may run on several threads at once.
    std::atomic<int> handled{0};
    host.define(kBridge, "count", "(II)V", [&](const Args&) {
        ++handled;
        return Result();
    });
    constexpr int kThreads = 8, kCalls = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kCalls; ++i) {
                callStaticVoid(kBridge, "count", "(II)V", {t, i});
                // Registry changes race the calls.
                InProcessHost::instance().define(kBridge, "other" + std::to_string(t), "()V",
                                                 [](const Args&) { return Result(); });
            }
        });
    }
    for (auto& th : threads) th.join();

    EXPECT_EQ(handled.load(), kThreads * kCalls);
    // next[t] is the i expected from thread t. Calls of different threads may interleave freely,
    // but within one thread i must run 0, 1, 2 up to 199 without a gap.
    std::vector<int> next(kThreads, 0);
    for (const auto& c : rec.calls()) {
        const int t = c.args[0].integer();
        EXPECT_EQ(c.args[1].integer(), next[t]++);
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kCalls));
}

TEST(HostBackend, InProcessWithoutAJavaVM) {
    EXPECT_EQ(activeBackend(), Backend::InProcess);
}
