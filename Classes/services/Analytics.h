#pragma once

#include <string>

/// Passes screen views and events to the app's Java analytics class.
class Analytics {
public:
    static Analytics* getInstance();

    void setUser(const std::string& user);
    void trackScreen(const std::string& screen);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label, int value);
};
