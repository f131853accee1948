// The native methods of the host's bridge class and the library's load hook.
// Each callback only unpacks its JNI arguments; the work is in
// app/HostCallbacks.cpp.
#ifdef VX_HAVE_JNI

#include <jni.h>

#include "app/HostCallbacks.h"
#include "app/SalonApp.h"
#include "engine/platform/host/JniHost.h"

using vx::host::jni::toBool;
using vx::host::jni::toInts;
using vx::host::jni::toUtf8;
using vx::host::jni::toUtf8List;

extern "C" {

// The VM calls this once as it loads the library, before a native method below can run. The VM
// pointer is handed over first, so it is known before the app object is built.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    vx::host::attachJavaVM(vm);
    // Builds only the app object; no view or scene exists yet. startGame() calls initSalonApp()
    // again and so replaces this instance.
    initSalonApp();
    // The VM refuses to load the library if it does not support the version returned here.
    return JNI_VERSION_1_6;
}

// The VM finds this function by its exported name, which spells out the Java package, class and
// method. Renaming either side alone makes the Java call fail with an UnsatisfiedLinkError, and
// extern "C" keeps the name unmangled.
JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_getMorePath(JNIEnv* env, jobject,
                                                                             jstring path) {
    // The text is copied out here because a jstring argument and env are valid only during this
    // call and on this thread, while the callback may queue its work for a later frame.
    callbacks::getMorePath(toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_isMoreAppShowFromService(JNIEnv*, jobject,
                                                                                          jboolean value) {
    callbacks::isMoreAppShowFromService(toBool(value));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_isshowFullAdAtLevelScreenFromService(
    JNIEnv*, jobject, jboolean value) {
    callbacks::isshowFullAdAtLevelScreenFromService(toBool(value));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_PauseView(JNIEnv*, jobject) {
    callbacks::PauseView();
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_ResumeView(JNIEnv*, jobject) {
    callbacks::ResumeView();
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_FullAdClosedCallback(JNIEnv*, jobject,
                                                                                      jboolean value) {
    callbacks::FullAdClosedCallback(toBool(value));
}

// Both arrays become C++ lists before the callback runs, so the queued work holds no Java
// references.
JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_getMoreAppImgPath(JNIEnv* env, jobject,
                                                                                   jobjectArray paths,
                                                                                   jobjectArray urls) {
    callbacks::getMoreAppImgPath(toUtf8List(env, paths), toUtf8List(env, urls));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_getMoreAppBtnImgPath(JNIEnv* env, jobject,
                                                                                      jobjectArray paths,
                                                                                      jobjectArray urls) {
    callbacks::getMoreAppBtnImgPath(toUtf8List(env, paths), toUtf8List(env, urls));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_getMoreAppExtras(JNIEnv* env, jobject,
                                                                                  jintArray values) {
    callbacks::getMoreAppExtras(toInts(env, values));
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_InternetTrueCallback(JNIEnv*, jobject) {
    callbacks::InternetTrueCallback();
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_InternetFalseCallback(JNIEnv*, jobject) {
    callbacks::InternetFalseCallback();
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_SignInSuccessfully(JNIEnv*, jobject) {
    callbacks::SignInSuccessfully();
}

JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_SignOutSuccessfully(JNIEnv*, jobject) {
    callbacks::SignOutSuccessfully();
}

// The number arrives as text and is parsed in callbacks::ScaleMyView: "99" ends as a ScalePixels
// of 100.
JNIEXPORT void JNICALL Java_com_quillfen_vanto2dx_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jobject,
                                                                             jstring number) {
    callbacks::ScaleMyView(toUtf8(env, number));
}

}  // extern "C"

#endif  // VX_HAVE_JNI
