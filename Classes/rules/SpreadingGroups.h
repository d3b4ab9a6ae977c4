#pragma once

#include <map>
#include <set>
#include <vector>

#include "board/GridSearch.h"

/// Knows which seed bubbles belong together, and lets each group grow over the ordinary bubbles around it. Seeds
/// spread along rows and columns only, not to all six neighbours.
class SpreadingGroups {
public:
    /// Whether a seed of that type may grow into, or through, a cell.
    static bool CanSpread(const GridSearch& grid, int type, Cell cell);

    /// Puts each seed that has no group yet into one, with the seeds that it touches.
    void Form(const GridSearch& grid, const std::vector<Ball*>& seeds);
    /// Lets every group take over one more bubble, if it has one within reach.
    void Spread(const GridSearch& grid, const std::vector<Ball*>& seeds);

private:
    void FormAround(const GridSearch& grid, Ball& root);
    Ball* FindHost(const GridSearch& grid, Ball& seed, const std::set<int>& grownGroups) const;

    /// From a seed's identity to that of the first seed of its group.
    std::map<int, int> m_mapSpreadingGroups;
};
