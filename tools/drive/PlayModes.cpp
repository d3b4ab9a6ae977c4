/*
 * Gives the driver's tools one view of the different play screens. PlayedGame::On picks a class by
 * the screen's type, and that class keeps the screen under its own type to reach the rules of its
 * mode. Trace and GetTouchFor take the same angle, so a caller can try angles with the one and
 * then tap where the other says. TakesShots is layered: the base tests what the modes share, and
 * each mode adds its own conditions. The screen is held by reference and must outlive the object.
 */
#include <cmath>

#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "shared/SharedMembers.h"
#include "tools/drive/PlayedGame.h"
#include "tools/drive/ScreenCommands.h"

using namespace engine;

namespace {

class PuzzleGame : public PlayedGame {
public:
    explicit PuzzleGame(PuzzleLevelLayer& screen) : PlayedGame(screen), m_puzzle(screen) {}

    std::optional<int> GetLevel() const override { return LevelsFactory::getInstance()->GetCurrentLevel(); }
    std::optional<int> GetMoves() const override { return m_puzzle.GetRules().GetCurrentMoves(); }

    bool IsOver() const override { return m_puzzle.IsLevelOver(); }

    // The level being over is not enough: a popup must be open too. NoMoreLevelsPopup is searched
    // for separately, among the screen's nodes.
    bool HasEnded() const override {
        const auto isFarewell = [](const Node& node) { return dynamic_cast<const NoMoreLevelsPopup*>(&node); };
        return IsOver() && (HasOpenPopup() || m_puzzle.findNode(isFarewell));
    }

    bool TakesShots() const override {
        return PlayedGame::TakesShots() && !m_puzzle.AreInstructionsShown() && !m_puzzle.IsStarting();
    }

    std::optional<Cell> Trace(float degrees) const override {
        // Only the cell where the shot lands is wanted, so the callback ignores the points it is
        // given.
        return m_puzzle.GetRules().Algorithm().Trace(&m_puzzle, degrees, m_puzzle.GetCannonPosition(),
                                                     /*bounceTop=*/true, [](Point) {});
    }

    Point GetTouchFor(float degrees) const override {
        constexpr float kJustAboveDeadZone = 1.55f;
        return AlongShot(degrees, kJustAboveDeadZone);
    }

    const char* GetSwapItem() const override { return "swap_btn"; }

    bool OpenBombsShop() const override {
        // Calls the button's handler directly, so no button has to be on the screen.
        m_puzzle.GetBombs().onPlusbombsCLicked();
        return true;
    }

private:
    PuzzleLevelLayer& m_puzzle;
};

// Also the base of ArcadeGame, which takes over its Trace and GetTouchFor unchanged.
class ClassicGame : public PlayedGame {
public:
    explicit ClassicGame(LevelLayer& screen) : PlayedGame(screen), m_classic(screen) {}

    std::optional<int> GetLevel() const override { return {}; }
    std::optional<int> GetMoves() const override { return {}; }

    bool IsOver() const override { return !m_classic.IsGameRunning(); }
    bool HasEnded() const override { return IsOver() && HasOpenPopup(); }

    bool TakesShots() const override { return PlayedGame::TakesShots() && !m_classic.AreInstructionsShown(); }

    /// The cannon turns in whole degrees, and no further than a tap on the screen can turn it.
    std::optional<Cell> Trace(float degrees) const override {
        // A steep enough angle puts the touch point off the screen; no tap can make such a shot,
        // so it has no landing cell.
        if (!m_classic.containsWorldPoint(GetTouchFor(degrees))) return {};
        return m_classic.GetRules().Algorithm().Trace(&m_classic, std::ceil(degrees),
                                                      m_classic.GetCannon()->getPosition(), [](Point) {});
    }

    /// The cannon aims a ball's width above the finger, and rounds its angle up.
    Point GetTouchFor(float degrees) const override {
        constexpr float kJustAboveDeadZone = 2.8f;
        // Aims at the middle of the degree that the cannon will round up: 10.2 becomes 10.5, which
        // the cannon turns into 11, the angle that Trace uses. Less the one ball's width, the
        // finger ends up 1.8 widths above the cannon.
        return AlongShot(std::ceil(degrees) - 0.5f, kJustAboveDeadZone) -
               Point(0, SharedMembers::getInstance()->GetBallWidth());
    }

private:
    LevelLayer& m_classic;
};

class ArcadeGame : public ClassicGame {
public:
    explicit ArcadeGame(ArcadeLevelLayer& screen) : ClassicGame(screen), m_arcade(screen) {}

    std::optional<int> GetLevel() const override { return LevelsFactory::getInstance()->GetCurrentLevel(); }
    /// The moves that are used, where the puzzle screen counts those that are left.
    std::optional<int> GetMoves() const override { return m_arcade.GetRules().GetCurrentMoves(); }

    // Adds to the tests of ClassicGame, which in turn include those of PlayedGame.
    bool TakesShots() const override { return ClassicGame::TakesShots() && !m_arcade.IsGoalShowing(); }
    const char* GetSwapItem() const override { return "swap_btn"; }
    bool IsBombArmed() const override { return m_arcade.GetRules().GetCurrentBoost() == BoostTypes::Bomb; }

    bool OpenBombsShop() const override {
        m_arcade.onPlusbombsCLicked();
        return true;
    }

private:
    ArcadeLevelLayer& m_arcade;
};

}  // namespace

std::unique_ptr<PlayedGame> PlayedGame::On(Layer* screen) {
    if (auto* puzzle = dynamic_cast<PuzzleLevelLayer*>(screen)) return std::make_unique<PuzzleGame>(*puzzle);
    // Must come before the test for LevelLayer: an arcade screen is a LevelLayer too, and would
    // otherwise be taken for a classic game. A null screen fails all three casts and gives null.
    if (auto* arcade = dynamic_cast<ArcadeLevelLayer*>(screen)) return std::make_unique<ArcadeGame>(*arcade);
    if (auto* classic = dynamic_cast<LevelLayer*>(screen)) return std::make_unique<ClassicGame>(*classic);
    return nullptr;
}

bool PlayedGame::TakesShots() const {
    const BubblesMode& rules = m_screen.GetRules();
    // All four conditions must hold, and the overrides in the modes can only narrow this further.
    return !rules.GetIfTouched() && !rules.GetIfClose() && m_screen.GetInGameMenu().IsHidden() && !HasOpenPopup();
}

bool PlayedGame::HasOpenPopup() const {
    return FindOpenPopup(m_screen) != nullptr;
}

Point PlayedGame::AlongShot(float degrees, float height) const {
    // With balls 40 wide, a height of 1.55 gives a rise of 62, and at 45 degrees the point lies 62
    // to the right of the cannon and 62 above it. The sideways part grows without bound towards 90
    // degrees.
    const float rise = height * SharedMembers::getInstance()->GetBallWidth();
    return m_screen.GetCannon()->getPosition() + Point(rise * std::tan(toRadians(degrees)), rise);
}
