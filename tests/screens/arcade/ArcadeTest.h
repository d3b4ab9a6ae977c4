#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "tests/support/FakeJava.h"
#include "tests/support/LogCapture.h"
#include "tools/drive/GameDriver.h"

/// The fixture of the arcade screen: the whole game under the driver, with a Java side that records its calls.
class ArcadeTest : public testing::Test {
protected:
    explicit ArcadeTest(DriverSettings settings = {}) : m_driver(std::move(settings)) {}
    void TearDown() override { m_driver.Finish(); }

    std::string Run(std::string_view script) { return m_driver.Run(script); }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::instance(); }
    static ArcadeLevelLayer& Screen() {
        auto* screen = engine::Director::instance().getRunningScreen<ArcadeLevelLayer>();
        if (!screen) throw std::runtime_error("the arcade screen is not showing");
        return *screen;
    }
    static ArcadeBubblesMode& Rules() { return Screen().GetRules(); }
    static int Level() { return LevelsFactory::getInstance()->GetCurrentLevel(); }
    static bool Shows(std::string_view name) { return engine::Simulation::findShown(name) != nullptr; }
    static std::string Text(std::string_view label) {
        return dynamic_cast<engine::Label&>(*engine::Simulation::findShown(label)).getString();
    }
    testing::AssertionResult StateHas(std::string_view part) {
        const std::string state = Run("state");
        return state.find(part) != std::string::npos ? testing::AssertionSuccess()
                                                     : testing::AssertionFailure() << state;
    }

    static void GiveBombs(int count) {
        Boost bombs(BoostTypes::Bomb, nullptr);
        bombs.SetCount(count);
        bombs.Save();
    }
    static int StoredBombs() {
        Boost bombs(BoostTypes::Bomb, nullptr);
        bombs.Load();
        return bombs.GetCount();
    }

    /// Opens a level, and waits for its goal to leave.
    void Open(int level) {
        Run(fmt::format("open arcade {}", level));
        AwaitPlay();
    }
    void AwaitPlay() {
        m_driver.WaitFor("a turn", [] { return !Screen().IsGoalShowing() && !Rules().GetIfTouched(); });
    }

    static engine::Point OnMascot() { return engine::Simulation::touchPointOnScreen(Screen().GetMascot()); }
    static engine::Point AboveCannon() { return Screen().GetCannon()->getPosition() + engine::Point(0, 400); }
    void TapMascot() { m_driver.tap(OnMascot()); }
    void ShootUp() { m_driver.tap(AboveCannon()); }
    void ReplayFromMenu() { Run("press menu_btn\nwait 0.5\npress lose_win_popup_replay_btn"); }

    /// Leaves only a few red bubbles, with a ball of that colour in the cannon, and shoots at them.
    void ShootAtLastGroup(BallColor color) {
        for (Ball* ball : GridSearch(Screen()).AllCells()) {
            ball->setNone();
            if (ball->GetRow() == 0) ball->SetColor(BallColor::Red);
        }
        Screen().GetMyBall()->SetColor(color);
        ShootUp();
        m_driver.WaitFor("the end", [] { return !Screen().IsGameRunning(); });
    }

    /// Wins with that shot, and waits for whichever popup follows.
    void Win(int shots = 1) {
        Rules().SetCurrentMoves(shots - 1);
        ShootAtLastGroup(BallColor::Red);
        Run("wait 1");
    }

    /// Runs out of moves, and waits for the results.
    void Lose() {
        Rules().SetCurrentMoves(999);
        ShootAtLastGroup(BallColor::Green);
        Run("wait 3");
    }

    LogCapture m_log;
    GameDriver m_driver;
    FakeJava m_java;
};
