/*
 * Creates the Java bridge and then the app delegate, and keeps both in one object that is never
 * destroyed.
 */
#include "android/StartUp.h"

#include "android/JniBridge.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "screens/shell/AppDelegate.h"

using namespace engine;

namespace {

/// What stays for the life of the process.
struct App {
    // Optional because App is made empty, before the environment and activity that the bridge
    // needs are supplied.
    std::optional<JniBridge> java;
    RefPtr<AppDelegate> delegate;
};

}  // namespace

void QuilletStartUp(JNIEnv* env, jobject activity) {
    log("main: the native activity has started");
    App& app = immortal<App>();
    // Installed first, so that the delegate can already reach Java while it is being made.
    setJavaBridge(&app.java.emplace(*env, activity));
    app.delegate = make<AppDelegate>();
}
