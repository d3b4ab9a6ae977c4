#pragma once

#include <jni.h>

#include <string>

// Texts and bytes between Java and the game, whose texts are UTF-8. Java does the conversion, because JNI's own
// encoding differs from UTF-8 and malformed input can end the process. Null reads as empty.

/// A new local reference; null, with an exception pending, when there is no memory for it.
jstring ToJavaString(JNIEnv& env, const std::string& text);

std::string FromJavaString(JNIEnv& env, jobject text);
std::string FromJavaBytes(JNIEnv& env, jobject bytes);
