/*
 * Forwards the user, screen views and events straight to Java methods; the one shared object keeps
 * no state.
 */
#include "services/Analytics.h"

#include "engine/core/Immortal.h"
#include "services/JavaMethods.h"

using namespace engine;

Analytics* Analytics::getInstance() {
    return &immortal<Analytics>();
}

void Analytics::setUser(const std::string& user) {
    callJava(java::analytics::kSetUser, {user});
}

void Analytics::trackScreen(const std::string& screen) {
    callJava(java::analytics::kTrackScreen, {screen});
}

void Analytics::trackEvent(const std::string& category, const std::string& action, const std::string& label) {
    callJava(java::analytics::kTrackEvent, {category, action, label});
}

void Analytics::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           int value) {
    // The value travels as a fourth argument, to a Java method separate from the one that takes
    // events without a value.
    callJava(java::analytics::kTrackEventWithValue, {category, action, label, value});
}
