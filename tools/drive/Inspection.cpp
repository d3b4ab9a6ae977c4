/*
 * Looks over a game in progress and puts the first thing wrong into words. InspectAtRest repeats
 * the look while frames run, since much that would be a flaw at rest is normal while balls move,
 * and throws only if there is still a flaw when the time is up. Inspect goes from the state of the
 * screen to the cannon and then to the board, and an empty Flaw lets it go on to the next check.
 */
#include "tools/drive/Inspection.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/SpriteFrame.h"
#include "tools/drive/Driver.h"
#include "tools/drive/PlayedGame.h"

using namespace engine;

namespace {

// Counted in frames run, so this is the game's time and not the real clock's.
constexpr double kSecondsToRest = 15;
/// As a share of a ball's size.
constexpr float kTolerance = 0.05f;

/// What is wrong, in words; empty when all is well.
using Flaw = std::string;

Flaw InspectLook(const Ball& ball) {
    const Sprite& sprite = *ball.GetSprite();
    // The place in the atlas tells which colour's picture the sprite shows. A ball that is neither
    // taken nor shown may keep an old picture.
    if (sprite.getTextureRect().origin != Ball::GetAnimationAtlas(ball.GetColor())->getRect().origin) {
        return ball.IsTaken() || sprite.isShown() ? "has the picture of another colour" : "";
    }
    if (!ball.IsTaken()) return {};
    if (!sprite.isShown() || sprite.getOpacity() != kOpaque) return "cannot be seen";
    return {};
}

Flaw InspectCell(const Ball& ball) {
    // A cell that is not taken is done here, as its size and place do not matter.
    if (Flaw flaw = InspectLook(ball); !flaw.empty() || !ball.IsTaken()) return flaw;
    const Sprite& sprite = *ball.GetSprite();
    // The tolerance is relative: with an original scale of 0.5, 0.52 is 4% off and passes, 0.53 is
    // 6% off and fails.
    if (std::abs(sprite.getScale() / ball.GetOriginalScale() - 1) > kTolerance) return "has the wrong size";
    const float distance = (Driver::centreOnScreen(sprite) - ball.GetPosition()).length();
    // For a sprite 40 wide, up to 2 is allowed.
    return distance > kTolerance * sprite.getBoundingBox().size.width ? "is out of its place" : "";
}

Flaw InspectBoard(BoardProtocol& board) {
    std::map<BallColor, int> counts;
    for (const Ball* ball : GridSearch(board).AllCells()) {
        if (const Flaw flaw = InspectCell(*ball); !flaw.empty()) {
            return fmt::format("the cell in row {}, column {} {}", ball->GetRow(), ball->GetCol(), flaw);
        }
        // Each ball counts under both its colours, and cells that are not taken count as well,
        // with the colours they hold. Only the playable colours are compared below; one that was
        // not met reads as 0 from the map.
        ++counts[ball->GetColor()];
        ++counts[ball->GetSecondaryColor()];
    }
    for (const BallColor color : kPlayableColors) {
        if (board.GetTotalBubbles(color) == counts[color]) continue;
        return fmt::format("colour {} is counted {} times and is there {} times", ToCode(color),
                           board.GetTotalBubbles(color), counts[color]);
    }
    return {};
}

Flaw InspectCannon(const PlayedGame& game) {
    PlayScreen& screen = game.GetScreen();
    // With a bomb armed, neither of the cannon's balls is checked.
    if (game.IsBombArmed()) return {};
    if (!screen.GetMyBall()->IsTaken()) return "the cannon is empty";
    if (const Flaw flaw = InspectLook(*screen.GetMyBall()); !flaw.empty()) return "the cannon's ball " + flaw;
    if (const Flaw flaw = InspectLook(*screen.GetNextBall()); !flaw.empty()) return "the next ball " + flaw;
    return {};
}

// A colour layer dims the screen if it is visible, not fully transparent and at least as wide as
// the visible area. The cast gives null for other nodes, which ends the test.
bool DimsScreen(const Node* node) {
    return dynamic_cast<const ColorLayer*>(node) && node->isVisible() && node->getOpacity() != kTransparent &&
           node->getContentSize().width >= Director::instance().getVisibleSize().width;
}

Flaw Inspect(const PlayedGame& game) {
    PlayScreen& screen = game.GetScreen();
    if (!game.TakesShots()) return "the game takes no shots";
    if (std::ranges::any_of(screen.getChildren(), DimsScreen)) return "the screen is dimmed";
    if (!screen.isKeypadEnabled()) return "the screen is deaf to keys";
    const MenuItem& button = *screen.GetInGameMenu().GetButton();
    if (!button.isEnabled() || !button.isShown() || button.getOpacity() != kOpaque) return "the menu button is off";
    // Ordinary while balls are falling; it becomes a failure only if it lasts until InspectAtRest
    // gives up.
    if (screen.GetFallingBalls().CountFree() != screen.GetFallingBalls().GetSize()) return "a ball falls for ever";
    const Flaw flaw = InspectCannon(game);
    return flaw.empty() ? InspectBoard(screen.GetBoard()) : flaw;
}

void InspectAtRest(Driver& driver) {
    driver.WaitForScene();
    // Held here for as long as `game`, which keeps only a reference to the screen.
    const RefPtr<Layer> screen = Director::instance().getRunningScreen();
    const std::unique_ptr<PlayedGame> game = PlayedGame::On(screen);
    if (!game) throw DriveError("no game is showing");

    constexpr int kFramesBetweenLooks = 10;
    // Looks before it runs frames, so a game already at rest is not moved on. The time is not
    // reset when one flaw gives way to another, and the last one seen is thrown.
    for (double waited = 0;; waited += kFramesBetweenLooks * Driver::kFrameSeconds) {
        const Flaw flaw = Inspect(*game);
        // A game that has ended passes with its flaws, as it takes no more shots.
        if (flaw.empty() || game->HasEnded()) return;
        if (waited >= kSecondsToRest) throw DriveError(flaw);
        driver.runFrames(kFramesBetweenLooks);
    }
}

}  // namespace

void AddInspectCommand(Driver& driver) {
    driver.AddCommand({"inspect", "", [&driver](Arguments&) { InspectAtRest(driver); }});
}
