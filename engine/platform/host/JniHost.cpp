/*
 * Carries host calls into Java and converts strings and arrays between the two sides. A call gets
 * the thread's environment from the stored JavaVM, opens a local reference frame, finds the class
 * and method, packs the arguments into jvalues and invokes by the expected result type. Java
 * exceptions are cleared here and become empty or uncalled results. The VM pointer is shared by
 * all threads, while the record of who must detach is kept per thread.
 */
#if VX_HAVE_JNI
#include "engine/platform/host/JniHost.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/host/Utf.h"

namespace vx::host {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that currentEnv attached, when the thread ends.
struct ThreadAttachment {
    // Stays null on a thread that was already attached when currentEnv ran, so such a thread is
    // not detached from here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Returns whether an exception was pending. Few JNI functions may be called while one is, so
// failures are cleared before going on.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

void attachJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* attachedJavaVM() {
    return g_vm.load();
}

// Asks the VM for an existing environment first and attaches only when the thread is reported as
// detached. After that, GetEnv succeeds on the same thread, so later calls do not attach again.
JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
    if (rc != JNI_EDETACHED) {
        logTag(kLogTag, "JNI environment unavailable (%d)", static_cast<int>(rc));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence the
    // two forms.
    const jint attach = vm->AttachCurrentThread(&attached, nullptr);
#else
    const jint attach = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (attach != JNI_OK || !attached) {
        logTag(kLogTag, "could not attach this thread to the Java VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return attached;
}

namespace jni {

std::string toUtf8(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    // Counts UTF-16 units, not characters. The length is needed because the characters from
    // GetStringChars need not end in a zero.
    const jsize len = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    std::string out = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), len));
    env->ReleaseStringChars(s, chars);
    return out;
}

std::vector<std::string> toUtf8List(JNIEnv* env, jobjectArray strings) {
    std::vector<std::string> out;
    if (!env || !strings) return out;
    const jsize n = env->GetArrayLength(strings);
    out.reserve(n);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(strings, i));
        // An exception ends the loop, and the strings converted so far are returned.
        if (clearException(env)) break;
        // A null element becomes an empty string, so positions still match the Java array.
        out.push_back(toUtf8(env, s));
        // Freed on each pass, since a long array could otherwise use up the local reference table.
        if (s) env->DeleteLocalRef(s);
    }
    return out;
}

std::vector<int> toInts(JNIEnv* env, jintArray values) {
    std::vector<int> out;
    if (!env || !values) return out;
    const jsize n = env->GetArrayLength(values);
    std::vector<jint> buf(n);
    if (n > 0) env->GetIntArrayRegion(values, 0, n, buf.data());
    if (clearException(env)) return out;
    out.assign(buf.begin(), buf.end());
    return out;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    const std::u16string u = utf8ToUtf16(utf8);
    // The length is passed explicitly, so text with embedded zero characters crosses whole.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    if (!s) clearException(env);
    return s;
}

// Returns early with called false if the environment, class, method or a text argument cannot be
// had. Once the method is invoked, called stays true whatever happens in Java.
CallResult callStatic(const MethodKey& key, const Args& args, JavaType expected) {
    CallResult out;
    JNIEnv* env = currentEnv();
    if (!env) return out;
    // Every local reference made here (class, strings, result) goes with the frame.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
        clearException(env);
        logTag(kLogTag, "no room for local references calling %s", key.describe().c_str());
        return out;
    }
    // Declared only after the push succeeded, so each return from here on pops exactly one frame.
    // The frame has room for one reference per argument plus four: three arguments reserve seven.
    struct FramePop {
        JNIEnv* env;
        ~FramePop() { env->PopLocalFrame(nullptr); }
    } pop{env};

    jclass cls = env->FindClass(key.classPath.c_str());
    if (!cls) {
        clearException(env);
        logTag(kLogTag, "class %s not found for static method %s", key.classPath.c_str(),
               key.describe().c_str());
        return out;
    }
    jmethodID mid = env->GetStaticMethodID(cls, key.method.c_str(), key.signature.c_str());
    if (!mid) {
        clearException(env);
        logTag(kLogTag, "static method %s not found", key.describe().c_str());
        return out;
    }

    // The jvalue array feeds the ...MethodA calls, which read each argument from its union member.
    // A float therefore stays a float, without the promotion to double that a variadic call would
    // apply.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        switch (args[i].kind()) {
            case Arg::Kind::Text:
                values[i].l = newString(env, args[i].text());
                if (!values[i].l) {
                    logTag(kLogTag, "could not pass text to %s", key.describe().c_str());
                    return out;
                }
                break;
            case Arg::Kind::Int:
                values[i].i = args[i].integer();
                break;
            case Arg::Kind::Bool:
                values[i].z = args[i].flag() ? JNI_TRUE : JNI_FALSE;
                break;
            case Arg::Kind::Float:
                values[i].f = args[i].real();
                break;
        }
    }

    // Set before the call, so a method that throws still counts as called, with an empty value.
    out.called = true;
    switch (expected) {
        case JavaType::Boolean: {
            const jboolean r = env->CallStaticBooleanMethodA(cls, mid, values.data());
            // The returned value means nothing if Java threw, so it is kept only without an
            // exception. The exception stays pending until the common check below clears and logs
            // it.
            if (!env->ExceptionCheck()) out.value = toBool(r);
            break;
        }
        case JavaType::Float: {
            const jfloat r = env->CallStaticFloatMethodA(cls, mid, values.data());
            if (!env->ExceptionCheck()) out.value = static_cast<float>(r);
            break;
        }
        case JavaType::String: {
            auto r = static_cast<jstring>(env->CallStaticObjectMethodA(cls, mid, values.data()));
            // Converted to a std::string before the frame pops and r becomes invalid. A null
            // string from Java gives empty text.
            if (!env->ExceptionCheck()) out.value = toUtf8(env, r);
            break;
        }
        // Any other expected type is invoked as void, so the value stays empty.
        default:
            env->CallStaticVoidMethodA(cls, mid, values.data());
            break;
    }
    if (clearException(env)) logTag(kLogTag, "static method %s threw", key.describe().c_str());
    return out;
}

}  // namespace jni
}  // namespace vx::host
#endif
