#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <ostream>

#include "engine/platform/KeyValueStore.h"
#include "screens/classic/LevelLayer.h"
#include "shared/SharedMembers.h"
#include "tests/support/FakeJava.h"
#include "tests/support/LogCapture.h"
#include "tools/drive/GameDriver.h"

/// All that a saved game brings back. A row is a string of colour codes; the empty cells at its end, and the empty rows
/// at the board's, are left out.
struct Game {
    std::vector<std::string> board;
    int ball = 6;
    int next = 1;
    int score = 0;
    int lives = 5;
    int maxLives = 5;

    bool operator==(const Game&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Game& game) {
        return out << fmt::format("{} ball {} next {} score {} lives {}/{}", fmt::join(game.board, "/"), game.ball,
                                  game.next, game.score, game.lives, game.maxLives);
    }
};

/// The fixture of the classic screen: the whole game under the driver, with a Java side that records its calls.
class ClassicTest : public testing::Test {
protected:
    static inline const Device kPhone{};
    static inline const Device kTablet{.screen = {1536, 2048}, .dpi = 264};
    /// On a phone, a red shot straight up clears this board, and sticks to that one.
    static inline const std::vector<std::string> kAlmostWon{"00006666"};
    static inline const std::vector<std::string> kNoMatch{"61234512345", "23451234512"};

    ClassicTest() { Start(kPhone); }
    void TearDown() override { m_driver->Finish(); }

    /// Closes the game's window, and starts the game anew.
    void Start(const Device& device, std::uint32_t seed = 1) {
        if (m_driver) m_driver->Finish();
        m_java.reset();
        m_driver.reset();
        m_driver.emplace(DriverSettings{device, seed});
        m_java.emplace();
    }

    std::string Run(std::string_view script) { return m_driver->Run(script); }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::instance(); }
    static SharedMembers& Metrics() { return *SharedMembers::getInstance(); }
    static LevelLayer& Screen() {
        auto* screen = engine::Director::instance().getRunningScreen<LevelLayer>();
        if (!screen) throw std::runtime_error("the classic screen is not showing");
        return *screen;
    }
    static bool Shows(std::string_view name) { return engine::Simulation::findShown(name) != nullptr; }

    static void Save(const Game& game) {
        for (size_t row = 0; row < 22; ++row) {
            const std::string cells = row < game.board.size() ? game.board[row] : "";
            for (size_t column = 0; column < 14; ++column) {
                Store().setInt(fmt::format("bubble_{}_{}", row, column),
                               column < cells.size() ? cells[column] - '0' : 0);
            }
        }
        Store().setInt("m_oMyBallColor", game.ball);
        Store().setInt("m_oNextBallColor", game.next);
        Store().setInt("curr_score", game.score);
        Store().setInt("current_life_level", game.lives);
        Store().setInt("max_life_level", game.maxLives);
        Store().setBool("game_saved", true);
    }

    void Resume(const Game& game) {
        m_driver->Launch();
        Save(game);
        Run("open classic");
    }

    static Game Playing() {
        const BaseBubblesMode& rules = Screen().GetRules();
        Game game{{},
                  ToCode(Screen().GetMyBall()->GetColor()),
                  ToCode(Screen().GetNextBall()->GetColor()),
                  rules.GetScore(),
                  rules.GetCurrentLifeLevel(),
                  rules.GetMaxLifeLevel()};
        for (const BallRow& row : Screen().GetBubbles()) {
            std::string& cells = game.board.emplace_back();
            for (const Ball* ball : row) {
                cells += std::to_string(ToCode(ball->GetColor()));
            }
            cells.erase(cells.find_last_not_of('0') + 1);
        }
        while (!game.board.empty() && game.board.back().empty()) {
            game.board.pop_back();
        }
        return game;
    }

    static std::string ScoreShown() {
        return dynamic_cast<engine::Label&>(*engine::Simulation::findShown("score")).getString();
    }

    void ShootUp() { m_driver->tap(Screen().GetCannon()->getPosition() + engine::Point(0, 400)); }
    void PressInMenu(std::string_view item) { Run(fmt::format("press menu_btn\nwait 0.5\npress {}\nwait 0.6", item)); }

    /// Wins with the given score, before it is doubled, and waits for the popup.
    void Win(int score = 100) {
        constexpr int kLastBurst = 80;
        Resume({.board = kAlmostWon, .score = score - kLastBurst});
        ShootUp();
        Run("wait 2");
    }

    /// Misses on a board that has one row to spare, and stops as the game ends.
    void Lose(int score = 100) {
        std::vector<std::string> board;
        while (board.size() < 16) {
            board.insert(board.end(), kNoMatch.begin(), kNoMatch.end());
        }
        Resume({.board = board, .score = score});
        ShootUp();
        m_driver->WaitFor("the loss", [] { return !Screen().IsGameRunning(); });
    }

    LogCapture m_log;
    std::optional<GameDriver> m_driver;
    std::optional<FakeJava> m_java;
};
