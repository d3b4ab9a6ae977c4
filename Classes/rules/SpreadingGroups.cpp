/*
 * Sorts seed bubbles of one type that touch along rows and columns into groups, and lets each
 * group convert at most one ordinary bubble per round. Groups live in a map from a ball's identity
 * to that of the seed its walk began from, while the type itself is kept on the ball. Form has to
 * run before Spread, which looks up the group of every seed it is given.
 */
#include "rules/SpreadingGroups.h"

#include <algorithm>
#include <array>

#include "board/Ball.h"

namespace {

constexpr int kNoSeed = 0;

/// The ways that a seed grows, the one that it likes best first: right, left, down and up.
std::array<Cell, 4> WaysOutOf(const Ball& ball) {
    const auto [row, column] = ball.GetCell();
    return {{{row, column + 1}, {row, column - 1}, {row + 1, column}, {row - 1, column}}};
}

Ball* TakeLast(std::vector<Ball*>& balls) {
    Ball* ball = balls.back();
    balls.pop_back();
    return ball;
}

}  // namespace

bool SpreadingGroups::CanSpread(const GridSearch& grid, int type, Cell cell) {
    const Ball* ball = grid.At(cell);
    return ball && IsPlayable(ball->GetColor()) &&
           (ball->GetSpreadingType() == kNoSeed || ball->GetSpreadingType() == type);
}

void SpreadingGroups::Form(const GridSearch& grid, const std::vector<Ball*>& seeds) {
    for (Ball* seed : seeds) {
        if (!m_mapSpreadingGroups.contains(seed->GetUID())) FormAround(grid, *seed);
    }
}

void SpreadingGroups::FormAround(const GridSearch& grid, Ball& root) {
    std::set<const Ball*> visited;
    std::vector<Ball*> pending{&root};
    while (!pending.empty()) {
        const Ball* ball = TakeLast(pending);
        // Ordinary bubbles pass CanSpread as well and are dropped here. Existing entries are not
        // looked at, so a new seed that touches an older group of its type takes those seeds into
        // its own.
        if (ball->GetSpreadingType() == kNoSeed || !visited.insert(ball).second) continue;

        m_mapSpreadingGroups[ball->GetUID()] = root.GetUID();
        for (const Cell cell : WaysOutOf(*ball)) {
            if (CanSpread(grid, root.GetSpreadingType(), cell)) pending.push_back(grid.At(cell));
        }
    }
}

void SpreadingGroups::Spread(const GridSearch& grid, const std::vector<Ball*>& seeds) {
    std::set<int> grownGroups;
    for (Ball* seed : seeds) {
        const int group = m_mapSpreadingGroups[seed->GetUID()];
        // Once a group has grown, its other seeds find nothing: FindHost rejects its own starting
        // ball. Three seeds in one group thus gain one bubble, not three.
        if (Ball* host = FindHost(grid, *seed, grownGroups)) {
            m_mapSpreadingGroups[host->GetUID()] = group;
            host->SetSpreadingType(seed->GetSpreadingType());
            grownGroups.insert(group);
        }
    }
}

/// Walks through the seed's kind, keeping out of the groups that have grown already, to the first ordinary bubble.
Ball* SpreadingGroups::FindHost(const GridSearch& grid, Ball& seed, const std::set<int>& grownGroups) const {
    const auto hasGrown = [&](const Ball* ball) {
        const auto entry = m_mapSpreadingGroups.find(ball->GetUID());
        return entry != m_mapSpreadingGroups.end() && grownGroups.contains(entry->second);
    };

    std::set<const Ball*> visited;
    std::array<std::vector<Ball*>, 4> pendingByWay;
    pendingByWay.front().push_back(&seed);
    while (true) {
        // The first way with anything pending wins, so the host need not be the nearest. From a
        // seed at (2, 3) with its own kind at (2, 4) and ordinary bubbles at (2, 2) and (2, 5),
        // the walk goes right and returns (2, 5).
        const auto pending = std::ranges::find_if(pendingByWay, [](const auto& balls) { return !balls.empty(); });
        if (pending == pendingByWay.end()) return nullptr;

        Ball* ball = TakeLast(*pending);
        if (hasGrown(ball) || !visited.insert(ball).second) continue;
        if (ball->GetSpreadingType() == kNoSeed) return ball;

        const std::array ways = WaysOutOf(*ball);
        for (size_t way = 0; way < ways.size(); ++way) {
            if (CanSpread(grid, seed.GetSpreadingType(), ways[way])) pendingByWay[way].push_back(grid.At(ways[way]));
        }
    }
}
