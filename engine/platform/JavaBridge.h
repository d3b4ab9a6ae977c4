#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Names a static method of the app's Java side.
struct JavaMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};

/// An object that a Java method returned. A field that is absent or null reads as empty, false or nothing.
class JavaObject {
public:
    virtual ~JavaObject() = default;

    virtual std::string getString(const char* field) const = 0;
    virtual bool getBool(const char* field) const = 0;
    virtual std::optional<std::string> getBytes(const char* field) const = 0;
};

/// Java's null, and the answer of a method without a result.
using JavaNull = std::monostate;
using JavaArgument = std::variant<JavaNull, bool, int, std::string>;
using JavaArguments = std::vector<JavaArgument>;
using JavaValue = std::variant<JavaNull, bool, int, std::string, std::shared_ptr<const JavaObject>>;

/// What a Java method returned; nothing when the method cannot be found or has thrown.
using JavaAnswer = std::optional<JavaValue>;

/// The way to the app's Java side: JNI on a phone, and whatever answers in its place elsewhere.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual JavaAnswer callStatic(const JavaMethod& method, const JavaArguments& arguments) = 0;
};

/// Sends every later call to `bridge`, which the caller keeps alive; with null, no method can be found. Returns the
/// bridge that it replaces.
JavaBridge* setJavaBridge(JavaBridge* bridge);

JavaAnswer callJava(const JavaMethod& method, const JavaArguments& arguments = {});

/// The result of a call as a T: 0, false or empty when there is none.
template <class T>
T callJavaFor(const JavaMethod& method, const JavaArguments& arguments = {}) {
    const JavaAnswer answer = callJava(method, arguments);
    const T* result = answer ? std::get_if<T>(&*answer) : nullptr;
    return result ? *result : T();
}

/// A text as an argument, in which a null pointer stands for Java's null.
JavaArgument nullableJavaText(const char* text);

}  // namespace engine
