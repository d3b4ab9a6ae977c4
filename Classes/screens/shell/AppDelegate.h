#pragma once

#include "engine/app/Application.h"

/// Starts the game, and puts it to sleep and wakes it as the host reports. Making it seeds the random generator with
/// the time.
class AppDelegate : public engine::Application {
public:
    AppDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
