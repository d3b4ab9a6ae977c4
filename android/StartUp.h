#pragma once

#include <jni.h>

/// The start-up hook, which the native activity calls once on the game thread, attached to the virtual machine as
/// `env`. It connects the game to the app's Java side and makes the application delegate, which is then
/// engine::Application::current().
extern "C" JNIEXPORT void QuilletStartUp(JNIEnv* env, jobject activity);
