/*
 * Completes the driver for one game: adds its commands to the basic ones, and supplies the
 * application to launch and the test that tells Launch when the splash is over.
 */
#include "tools/drive/GameDriver.h"

#include "screens/shell/AppDelegate.h"
#include "screens/shell/SplashScene.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/Inspection.h"
#include "tools/drive/LevelReport.h"
#include "tools/drive/ScreenCommands.h"

using namespace engine;

GameDriver::GameDriver(DriverSettings settings) : Driver(std::move(settings)) {
    AddLevelCommand(*this);
    AddScreenCommands(*this);
    AddAutoplayCommand(*this);
    AddInspectCommand(*this);
    AddJavaCommands(*this, m_java);
}

// The base destructor shuts down too, but m_java is already destroyed by then.
GameDriver::~GameDriver() {
    // The screens call Java on their way out.
    shutDown();
}

RefPtr<Application> GameDriver::MakeApplication() {
    return make<AppDelegate>();
}

bool GameDriver::IsShowingSplash() const {
    return Director::instance().getRunningScreen<SplashScene>() != nullptr;
}
