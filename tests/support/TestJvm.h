#pragma once
// Starts the test program's one JVM (a process can hold only one) with the
// given class path; signals stay with the process (-Xrs) so sanitizers and
// gtest keep theirs. Returns false with the VM and env left null on failure.
#include <jni.h>

#include <iterator>
#include <string>

namespace vx::test {

inline bool startTestJvm(const char* classPath, JavaVM*& vm, JNIEnv*& env) {
    std::string path = std::string("-Djava.class.path=") + classPath;
    JavaVMOption options[] = {{const_cast<char*>(path.c_str()), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(std::size(options));
    init.options = options;
    init.ignoreUnrecognized = JNI_FALSE;
    vm = nullptr;
    env = nullptr;
    return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) == JNI_OK;
}

}  // namespace vx::test
