#pragma once

#include "engine/platform/FileSystem.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/WelcomeScreen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJava.h"

/// The fixture of the screens around the game: the real application, with a Java side that records its calls.
class ShellTest : public EngineTest {
protected:
    template <class Screen>
    static Screen* Running() {
        return director().getRunningScreen<Screen>();
    }

    template <class Screen>
    [[nodiscard]] bool Reaches() {
        return runUntil([] { return Running<Screen>() && !director().isChangingScene(); }, 2);
    }

    void LaunchToMenu() {
        ASSERT_TRUE(launch(engine::make<AppDelegate>()));
        ASSERT_TRUE(Reaches<WelcomeScreen>());
    }

    void OpenExitPopup() {
        pressKey(engine::KeyCode::Back);
        runSeconds(0.5);
    }

    /// From now on the Java side has an offer for every unit.
    void ProvideOffer() {
        const std::string picture = engine::FileSystem::instance().read("logo.png").value();
        m_java.answer("hasAdForUnit", true);
        m_java.answer("adForUnit", FakeJavaObject::with({{"promoName", std::string("Other")},
                                                         {"ad", std::string("offer")},
                                                         {"ad_image_arr", picture}}));
    }

    FakeJava m_java;
};
