#include "tools/drive/Autoplay.h"

#include <limits>
#include <map>
#include <set>

#include "tools/drive/Driver.h"
#include "tools/drive/PlayedGame.h"

using namespace engine;

namespace {

/// Wider shots would need a touch beside the screen.
constexpr float kWidestAngle = 74;
constexpr float kAngleStep = 0.5f;
constexpr size_t kSmallestGroup = 3;
/// A game that is still going after this many shots is taken to be stuck.
constexpr int kMostShots = 5000;
/// Long enough for a popup that has opened to take presses.
constexpr double kPopupSeconds = 1.5;

/// A run of angles that all land in one cell.
struct Fan {
    float first = 0;
    float last = 0;

    float GetWidth() const { return last - first; }
    float GetMiddle() const { return (first + last) / 2; }
};

/// The free cells that a shot can reach, each with the widest fan that leads there.
std::map<Cell, Fan> FindTargets(const PlayedGame& game) {
    std::map<Cell, Fan> targets;
    std::optional<Cell> previous;
    Fan fan;
    for (float degrees = -kWidestAngle; degrees <= kWidestAngle; degrees += kAngleStep) {
        const std::optional<Cell> cell = game.Trace(degrees);
        fan = {cell == previous ? fan.first : degrees, degrees};
        previous = cell;
        if (!cell || game.GetScreen().GetBoard().GetBubbleAt(*cell)->IsTaken()) continue;
        Fan& widest = targets.try_emplace(*cell, fan).first->second;
        if (fan.GetWidth() > widest.GetWidth()) widest = fan;
    }
    return targets;
}

/// How many bubbles would lose their hold if `group` burst.
int CountLoosened(const GridSearch& grid, const std::vector<Ball*>& group) {
    std::set<const Ball*> seen(group.begin(), group.end());
    std::vector<Ball*> held;
    int loose = 0;
    for (Ball* ball : grid.AllCells()) {
        if (!ball->IsTaken() || seen.contains(ball)) continue;
        ++loose;
        if (ball->GetRow() == 0) held.push_back(ball);
    }
    seen.insert(held.begin(), held.end());
    for (size_t index = 0; index < held.size(); ++index) {
        for (Ball* neighbour : grid.Neighbours(held[index]->GetCell())) {
            if (seen.insert(neighbour).second) held.push_back(neighbour);
        }
    }
    return loose - static_cast<int>(held.size());
}

/// Any burst beats a pair, and a pair beats a miss. Among equals, the higher cell keeps the field short.
int Rate(const GridSearch& grid, Cell cell, BallColor color) {
    constexpr int kWorthOfBubble = 1000;
    std::vector<Ball*> group;
    for (const Ball* neighbour : grid.Neighbours(cell)) {
        grid.FillMatch(neighbour->GetCell(), color, false, group);
    }
    const size_t size = group.size() + 1;
    const int gain = static_cast<int>(size) + (size >= kSmallestGroup ? CountLoosened(grid, group) : 0);
    return gain * kWorthOfBubble - cell.row;
}

void WaitForTurn(Driver& driver, const PlayedGame& game) {
    driver.WaitFor("the next turn", [&game] { return game.HasEnded() || game.TakesShots(); });
}

void Shoot(Driver& driver, const PlayedGame& game) {
    const PlannedShot shot = PlanShot(game);
    if (shot.swapsFirst) {
        if (!driver.press(game.GetSwapItem())) throw DriveError("the swap button is not showing");
        WaitForTurn(driver, game);
    }
    driver.tap(game.GetTouchFor(shot.degrees));
    if (game.TakesShots()) throw DriveError(fmt::format("the game has stalled: no shot at {} degrees", shot.degrees));
    WaitForTurn(driver, game);
}

void Autoplay(Driver& driver, Arguments& arguments) {
    const bool playsToTheEnd = arguments.IsEmpty();
    const int shots = playsToTheEnd ? kMostShots : arguments.TakeInt();
    driver.WaitForScene();
    const RefPtr<Layer> screen = Director::instance().getRunningScreen();
    const std::unique_ptr<PlayedGame> game = PlayedGame::On(screen);
    if (!game) throw DriveError("no game is showing");

    WaitForTurn(driver, *game);
    for (int shot = 0; shot < shots && !game->HasEnded(); ++shot) {
        Shoot(driver, *game);
    }
    if (game->HasEnded()) {
        driver.runSeconds(kPopupSeconds);
    } else if (playsToTheEnd) {
        throw DriveError(fmt::format("the game has stalled: no end after {} shots", kMostShots));
    }
}

}  // namespace

PlannedShot PlanShot(const PlayedGame& game) {
    PlayScreen& screen = game.GetScreen();
    const GridSearch grid(screen.GetBoard());
    const BallColor loaded = screen.GetMyBall()->GetColor();
    const BallColor next = screen.GetNextBall()->GetColor();

    PlannedShot best;
    int bestRating = std::numeric_limits<int>::min();
    for (const auto& [cell, fan] : FindTargets(game)) {
        for (const bool swaps : {false, true}) {
            if (swaps && (!game.GetSwapItem() || next == loaded)) continue;
            const int rating = Rate(grid, cell, swaps ? next : loaded);
            if (rating <= bestRating) continue;
            bestRating = rating;
            best = {.degrees = fan.GetMiddle(), .swapsFirst = swaps};
        }
    }
    return best;
}

void AddAutoplayCommand(Driver& driver) {
    driver.AddCommand({"autoplay", "[SHOTS]", [&driver](Arguments& arguments) { Autoplay(driver, arguments); }});
}
