#pragma once
// JNI side of the host seam: the attached JavaVM, the per-thread environment,
// and conversions for native callbacks, so an exported Java_..._method is one
// line that unpacks its arguments and calls a plain C++ function:
//
//   extern "C" JNIEXPORT void JNICALL Java_pkg_Bridge_getPath(JNIEnv* env, jclass, jstring path) {
//       onPath(vx::host::jni::toUtf8(env, path));
//   }
//
// Only built where JNI headers exist (VX_HAVE_JNI).
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/host/Host.h"

namespace vx::host {

// Makes JNI the backend of every host call; null goes back to the in-process
// host. The library-load hook calls it with the VM it is given.
void attachJavaVM(JavaVM* vm);
JavaVM* attachedJavaVM();

// The calling thread's environment, attaching the thread to the VM first when
// it is not (it is then detached when the thread ends). Null without a VM.
JNIEnv* currentEnv();

namespace jni {

// Text crosses as UTF-16 so characters beyond 16 bits survive. Null
// references give empty results; a pending Java exception is cleared.
std::string toUtf8(JNIEnv* env, jstring s);
std::vector<std::string> toUtf8List(JNIEnv* env, jobjectArray strings);
std::vector<int> toInts(JNIEnv* env, jintArray values);
inline bool toBool(jboolean v) {
    return v != JNI_FALSE;
}

// A new local reference, or null (exception cleared) when Java cannot make it.
jstring newString(JNIEnv* env, std::string_view utf8);

// The JNI backend of callStatic: the arguments already fit the signature.
CallResult callStatic(const MethodKey& key, const Args& args, JavaType expected);

}  // namespace jni
}  // namespace vx::host
