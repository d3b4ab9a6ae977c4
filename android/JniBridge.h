#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/platform/JavaBridge.h"

/// Calls the app's Java side through JNI. It is made and used on the game thread, and stays for the life of the
/// process. A class or method that cannot be found, and an exception, are logged and give no answer.
class JniBridge : public engine::JavaBridge {
public:
    /// Classes are looked for where `activity` came from: JNI by itself shows a native thread only the system's.
    JniBridge(JNIEnv& env, jobject activity);

    engine::JavaAnswer callStatic(const engine::JavaMethod& method, const engine::JavaArguments& arguments) override;

private:
    jclass LoadClass(std::string classPath);
    engine::JavaValue Invoke(jclass owner, jmethodID id, std::string_view signature, const jvalue* arguments);

    JNIEnv& m_env;
    jobject m_classLoader = nullptr;
    jmethodID m_loadClass = nullptr;
};
