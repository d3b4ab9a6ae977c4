/*
 * Both directions pass through a Java byte array, with Java's String class encoding or decoding it
 * by the named encoding. Writing leaves a failure pending for the caller to handle, while reading
 * clears it.
 */
#include "android/JniText.h"

#include "android/LocalFrame.h"

namespace {

constexpr const char* kStringClass = "java/lang/String";
constexpr const char* kEncoding = "UTF-8";

}  // namespace

jstring ToJavaString(JNIEnv& env, const std::string& text) {
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env.NewByteArray(length);
    if (!bytes) return nullptr;
    env.SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));

    jclass stringClass = env.FindClass(kStringClass);
    jstring encoding = env.NewStringUTF(kEncoding);
    jobject result =
        env.NewObject(stringClass, env.GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V"), bytes, encoding);
    // Released by hand because a LocalFrame would release the result as well, which the caller
    // still needs.
    for (jobject used : {jobject{bytes}, jobject{stringClass}, jobject{encoding}}) {
        env.DeleteLocalRef(used);
    }
    return static_cast<jstring>(result);
}

std::string FromJavaString(JNIEnv& env, jobject text) {
    if (!text) return {};
    const LocalFrame frame(env);
    jmethodID getBytes = env.GetMethodID(env.FindClass(kStringClass), "getBytes", "(Ljava/lang/String;)[B");
    jobject bytes = env.CallObjectMethod(text, getBytes, env.NewStringUTF(kEncoding));
    // An exception from the conversion is dropped here, so that it cannot upset the caller's next
    // JNI call.
    env.ExceptionClear();
    return FromJavaBytes(env, bytes);
}

std::string FromJavaBytes(JNIEnv& env, jobject bytes) {
    if (!bytes) return {};
    const auto array = static_cast<jbyteArray>(bytes);
    const jsize length = env.GetArrayLength(array);
    // The length comes from the array, so zero bytes within the data are kept.
    std::string result(length, '\0');
    env.GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(result.data()));
    return result;
}
