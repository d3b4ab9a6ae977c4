#pragma once

#include <jni.h>

/// Releases the local references made during its life. The game thread never returns to Java, so nothing else would.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv& env) : m_env(env), m_isPushed(env.PushLocalFrame(kCapacity) == JNI_OK) {}
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        if (m_isPushed) m_env.PopLocalFrame(nullptr);
    }

private:
    static constexpr jint kCapacity = 32;

    JNIEnv& m_env;
    bool m_isPushed;
};
