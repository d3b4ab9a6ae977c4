#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/InputDispatcher.h"
#include "levels/LevelsFactory.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "shared/SharedMembers.h"
#include "tests/support/FakeJava.h"
#include "tools/drive/GameDriver.h"

/// The whole game under its driver, with a Java side that records its calls. An error in the log fails the test.
class PuzzleTest : public testing::Test, public GameDriver {
protected:
    static constexpr const char* kGoal = "korvath_goal_1.json";
    static constexpr const char* kResults = "arcade_popup.json";
    /// Long enough for a new game to take shots, and for a menu or a popup to come or go.
    static constexpr double kStartSeconds = 2;
    static constexpr double kSlideSeconds = 0.6;
    static constexpr engine::Point kOnTheBoard{360, 500};

    explicit PuzzleTest(DriverSettings settings = {}) : GameDriver(std::move(settings)) {}
    void TearDown() override { Finish(); }

    std::string Script(std::string_view lines) { return Driver::Run(lines); }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::instance(); }
    static engine::InputDispatcher& Finger() { return engine::InputDispatcher::instance(); }
    static PuzzleLevelLayer& Screen() { return *engine::Director::instance().getRunningScreen<PuzzleLevelLayer>(); }
    static PuzzleBubblesMode& Rules() { return Screen().GetRules(); }
    static int Level() { return LevelsFactory::getInstance()->GetCurrentLevel(); }
    static float BallWidth() { return SharedMembers::getInstance()->GetBallWidth(); }
    static bool IsMenuOpen() { return !Screen().GetInGameMenu().IsHidden(); }

    static std::string Counter(std::string_view name) {
        return dynamic_cast<engine::CharMapLabel&>(*findShown(name)).getString();
    }

    bool StateHas(std::string_view text) { return Script("state").find(text) != std::string::npos; }
    bool ShowsScreen(std::string_view name) { return StateHas(fmt::format(R"("screen":"{}")", name)); }
    bool ShowsPopup(std::string_view layout) { return StateHas(fmt::format(R"("popup":"{}")", layout)); }
    bool ShowsNoPopup() { return StateHas(R"("popup":null)"); }

    void OpenLevel(int level) { Script(fmt::format("open puzzle {}\nwait {}", level, kStartSeconds)); }

    /// Presses an item, and waits for what it sets moving.
    void Press(std::string_view name) { Script(fmt::format("press {}\nwait {}", name, kSlideSeconds)); }
    void Back() { Script(fmt::format("back\nwait {}", kSlideSeconds)); }

    /// The ads bridge outlives a test and remembers its last ad, so each call moves the calendar on past that.
    void MakeAnAdDue() {
        constexpr double kSecondsPerDay = 24 * 60 * 60;
        static double now = engine::secondsSinceEpoch();
        Launch();
        engine::setClock([today = now += kSecondsPerDay] { return today; });
        m_java.answer("HasInternetConnection", true);
    }

    /// Ends the level as the rules would after their bonus.
    void WinWith(int score) {
        Rules().SetScore(score);
        Screen().OnGameEnd(true, EOnGameEndReason::Won);
        runSeconds(1.5);
    }

    void FireLastShot() {
        Rules().SetCurrentMoves(1);
        tap(kOnTheBoard);
    }

    void WaitForResults() {
        WaitFor("the results", [] { return findShown("replay_btn") != nullptr; });
        runSeconds(kSlideSeconds);
    }

    /// Whether a tap on the board costs a move.
    bool TapShoots() {
        const int moves = Rules().GetCurrentMoves();
        tap(kOnTheBoard);
        runSeconds(2);
        return Rules().GetCurrentMoves() < moves;
    }

    FakeJava m_java;
};
