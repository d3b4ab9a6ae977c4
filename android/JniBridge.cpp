/*
 * Carries a call from the game to a static Java method and brings its result back as a C++ value.
 * callStatic() loads the class through the activity's class loader, looks up the method, converts
 * the arguments, and lets Invoke() choose the JNI call by the signature's result type. Caught()
 * follows each step that may throw, because JNI allows hardly any call while an exception is
 * pending. Objects other than strings come back wrapped in JniObject, whose fields are read on
 * demand.
 */
#include "android/JniBridge.h"

#include <algorithm>

#include "android/JniText.h"
#include "android/LocalFrame.h"
#include "engine/core/Log.h"
#include "services/TokenMask.h"

using namespace engine;

namespace {

constexpr const char* kStringType = "Ljava/lang/String;";
/// Of an exception's description, which may quote whatever the Java side was given or read.
constexpr std::size_t kMostLoggedBytes = 1024;

/// Clears and logs the pending exception; false when there is none.
bool Caught(JNIEnv& env, std::string_view subject) {
    jthrowable exception = env.ExceptionOccurred();
    if (!exception) return false;
    // Has to come before the lookups below, which may not be made with an exception pending. The
    // local reference keeps the exception itself at hand.
    env.ExceptionClear();

    jmethodID toString = env.GetMethodID(env.GetObjectClass(exception), "toString", "()Ljava/lang/String;");
    jobject description = env.CallObjectMethod(exception, toString);
    // The description is Java code too and may throw in its turn. That second exception is
    // dropped, so none is pending when this returns.
    env.ExceptionClear();
    logWarning("Java: {}: {}", subject, MaskedForLog(FromJavaString(env, description), kMostLoggedBytes));
    return true;
}

class JniObject : public JavaObject {
public:
    // The reference passed in is local and ends with the frame of callStatic(), while this object
    // is handed to the caller, so it takes a global one and gives it up when destroyed.
    JniObject(JNIEnv& env, jobject object) : m_env(env), m_object(env.NewGlobalRef(object)) {}
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;
    ~JniObject() override { m_env.DeleteGlobalRef(m_object); }

    std::string getString(const char* field) const override {
        const LocalFrame frame(m_env);
        return FromJavaString(m_env, GetObject(field, kStringType));
    }

    bool getBool(const char* field) const override {
        const LocalFrame frame(m_env);
        jfieldID id = FindField(field, "Z");
        // A field that is not found reads as false, after FindField() has logged it.
        return id && m_env.GetBooleanField(m_object, id);
    }

    std::optional<std::string> getBytes(const char* field) const override {
        const LocalFrame frame(m_env);
        jobject bytes = GetObject(field, "[B");
        // A missing or null field gives no value, whereas an empty array gives an empty string, so
        // callers can tell the two apart.
        if (!bytes) return std::nullopt;
        return FromJavaBytes(m_env, bytes);
    }

private:
    jfieldID FindField(const char* field, const char* type) const {
        jfieldID id = m_env.GetFieldID(m_env.GetObjectClass(m_object), field, type);
        // A failed lookup leaves a Java exception pending, which is cleared here so that the
        // caller can go on with a null identifier.
        return Caught(m_env, field) ? nullptr : id;
    }

    jobject GetObject(const char* field, const char* type) const {
        jfieldID id = FindField(field, type);
        return id ? m_env.GetObjectField(m_object, id) : nullptr;
    }

    JNIEnv& m_env;
    jobject m_object;
};

// Fills the union member that fits the argument's type, which must agree with the method's
// signature, as JNI does not check it. A string becomes a local reference that the frame in
// callStatic() releases.
struct ToJava {
    JNIEnv& env;

    jvalue operator()(JavaNull) const { return {.l = nullptr}; }
    jvalue operator()(bool value) const { return {.z = value}; }
    jvalue operator()(int value) const { return {.i = value}; }
    jvalue operator()(const std::string& text) const { return {.l = ToJavaString(env, text)}; }
};

}  // namespace

JniBridge::JniBridge(JNIEnv& env, jobject activity) : m_env(env) {
    const LocalFrame frame(env);
    jmethodID getClassLoader =
        env.GetMethodID(env.FindClass("java/lang/Class"), "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject classLoader = env.CallObjectMethod(env.GetObjectClass(activity), getClassLoader);
    // Leaves m_classLoader null, and callStatic() then gives no answer to any call.
    if (Caught(env, "the activity's class loader")) return;
    // The global reference is needed because the local one ends with this constructor's frame.
    // Method identifiers are not references and can be kept as they are.
    m_classLoader = env.NewGlobalRef(classLoader);
    m_loadClass =
        env.GetMethodID(env.FindClass("java/lang/ClassLoader"), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
}

JavaAnswer JniBridge::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    if (!m_classLoader) return std::nullopt;
    const LocalFrame frame(m_env);
    const std::string subject = fmt::format("{}.{}", method.classPath, method.name);

    jclass owner = LoadClass(method.classPath);
    if (Caught(m_env, subject)) return std::nullopt;
    jmethodID id = m_env.GetStaticMethodID(owner, method.name, method.signature);
    if (Caught(m_env, subject)) return std::nullopt;

    std::vector<jvalue> values;
    for (const JavaArgument& argument : arguments) {
        values.push_back(std::visit(ToJava{m_env}, argument));
        // Converting a string can run out of memory and leave an exception, which must not be
        // pending when the next argument is converted.
        if (Caught(m_env, subject)) return std::nullopt;
    }
    JavaValue result = Invoke(owner, id, method.signature, values.data());
    if (Caught(m_env, subject)) return std::nullopt;
    return result;
}

jclass JniBridge::LoadClass(std::string classPath) {
    // Class loaders expect dots where JNI paths have slashes: "java/util/List" becomes
    // "java.util.List".
    std::ranges::replace(classPath, '/', '.');
    return static_cast<jclass>(
        m_env.CallObjectMethod(m_classLoader, m_loadClass, m_env.NewStringUTF(classPath.c_str())));
}

JavaValue JniBridge::Invoke(jclass owner, jmethodID id, std::string_view signature, const jvalue* arguments) {
    // What follows the closing bracket is the result type: in "(I)Z" the bracket is at index 2,
    // and the rest from index 3 is "Z".
    const std::string_view resultType = signature.substr(signature.find(')') + 1);
    if (resultType == "V") {
        m_env.CallStaticVoidMethodA(owner, id, arguments);
        return JavaNull();
    }
    if (resultType == "Z") return m_env.CallStaticBooleanMethodA(owner, id, arguments) != JNI_FALSE;
    if (resultType == "I") return m_env.CallStaticIntMethodA(owner, id, arguments);

    jobject result = m_env.CallStaticObjectMethodA(owner, id, arguments);
    // With an exception pending the result may not be used. The null returned for it is discarded,
    // since callStatic() checks for the exception next. A null object without an exception does
    // reach the caller as JavaNull.
    if (m_env.ExceptionCheck() || !result) return JavaNull();
    if (resultType == kStringType) return FromJavaString(m_env, result);
    return std::make_shared<const JniObject>(m_env, result);
}
