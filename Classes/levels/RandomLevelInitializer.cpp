// Describing a level, and relaxing the description. RandomLevelInitializerFill.cpp puts it on a board.
#include "levels/RandomLevelInitializer.h"

#include <algorithm>

#include "board/Boost.h"
#include "engine/core/Random.h"
#include "levels/LevelData.h"
#include "shared/SharedMembers.h"

namespace {

constexpr int kDollShieldLevel = 2;

// A level that is already rich in second colours keeps its pattern, unless the pattern covers much of the field.
constexpr int kRichDoublePercent = 70;
constexpr double kLargePatternShare = 0.3;
constexpr int kLeastEasedPercent = 10;

// The order decides which draw thins which colour.
constexpr std::array kThinnedColors{BallColor::Red,      BallColor::Green, BallColor::Yellow,
                                    BallColor::DarkBlue, BallColor::Pink,  BallColor::LightBlue};

BallColor ColorOfDigit(char digit) {
    return ToColor(digit - '0');
}

int LowerPercent(int percent, int ease) {
    // A percentage below 10 or above 100 stays as it is. With an ease of 20, 30 becomes 10, 15
    // becomes 0 and 9 stays 9.
    return percent >= kLeastEasedPercent && percent <= 100 ? std::max(percent - ease, 0) : percent;
}

/// Returns the list without `count` entries, chosen at random.
template <class Entry>
std::vector<Entry> RemoveFromVector(std::vector<Entry> list, int count) {
    // The size is read anew for each draw because the list shrinks. The check for an empty list
    // ends the loop when `count` is larger than the list, so no draw is made from nothing.
    for (; count > 0 && !list.empty(); --count) {
        list.erase(list.begin() + engine::randomBelow(static_cast<int>(list.size())));
    }
    return list;
}

// Rounds the number of removals down, so a short list may lose nothing: at a fraction of 0.25, 10
// entries lose 2 and 3 entries lose none.
template <class Entry>
void Thin(std::vector<Entry>& list, float fraction) {
    const int count = static_cast<int>(static_cast<float>(list.size()) * fraction);
    list = RemoveFromVector(std::move(list), count);
}

}  // namespace

RandomLevelInitializer::RandomLevelInitializer(const LevelData& data) {
    m_nInitRows = data.rows;
    SetMoveOneRowOnly(data.moveOneRowOnly);
    // Some of these setters are virtual, but an override in a derived class is not reached while
    // this constructor runs.
    SetScorePerPop(data.scorePerPop);
    SetScorePerFall(data.scorePerFall);
    SetLevelMachanism(LevelMachnism::Moves);
    SetLevelGoal(LevelGoal::ClearBubbles);
    SetMaxMoves(data.moves);
    SetTime(0);
    SetReachScore(0);
    SetShouldMoveRowsDown(data.moveRowsDown);
    SetClearColor(BallColor::None);
    SetDoublePercent(data.doublePercent);
    SetStar1Score(data.starScores[0]);
    SetStar2Score(data.starScores[1]);
    SetStar3Score(data.starScores[2]);
    SetScoreForExtraMoves(0);
    SetScoreForExtraTimePerSec(0);

    for (char digit : data.palette) {
        addColor(ColorOfDigit(digit));
    }
    // These do not come from `data`, so every level built this way gets the same three.
    for (BoostTypes boost : {BoostTypes::Sniper, BoostTypes::FireBall, BoostTypes::Bomb}) {
        addBoost(boost);
    }
    if (data.doll) setShielLevelAt(kDollShieldLevel, data.doll->column, data.doll->row);

    for (int row = 0; row < data.rows; ++row) {
        for (int column = 0; column < LevelData::kColumns; ++column) {
            // The grid is one flat string: row 2, column 3 is character 2 * 11 + 3 = 25. The index
            // is not checked, so the grid must hold 11 characters for each of `data.rows` rows.
            // Random cells are not recorded, which is how the fill can tell them from fixed ones.
            const char code = data.grid[row * LevelData::kColumns + column];
            if (code != LevelData::kRandomCell) setColorAt(ColorOfDigit(code), column, row);
        }
    }
}

void RandomLevelInitializer::addColor(BallColor color) {
    m_vecPalette.push_back(color);
}

void RandomLevelInitializer::addBoost(BoostTypes boost) {
    m_vecBoosts.push_back(boost);
}

void RandomLevelInitializer::setColorAt(BallColor color, int column, int row) {
    // The parameters give the column first, but `Cell` starts with the row, so the order is turned
    // round here and in the other cell setters. The colour's list is created with its first cell.
    m_mapFixedCells[color].push_back({row, column});
}

void RandomLevelInitializer::setShielLevelAt(int level, int column, int row) {
    m_vecShieldCells.emplace_back(level, Cell{row, column});
}

void RandomLevelInitializer::setIceLevelAt(int level, int column, int row) {
    m_vecIceCells.emplace_back(level, Cell{row, column});
}

void RandomLevelInitializer::setSpreadingSeed(int type, int column, int row) {
    m_vecSpreadingSeeds.emplace_back(type, Cell{row, column});
}

void RandomLevelInitializer::setHintAt(int column, int row) {
    m_vecHintCells.push_back({row, column});
}

void RandomLevelInitializer::setColorChangeableAt(int column, int row) {
    m_vecColorChangeableCells.push_back({row, column});
}

void RandomLevelInitializer::setAvatarAt(std::string frameName, int column, int row) {
    m_vecAvatarCells.emplace_back(std::move(frameName), Cell{row, column});
}

void RandomLevelInitializer::addRope(int fromColumn, int fromRow, int toColumn, int toRow) {
    // `LevelRopeDef` holds both columns before both rows, unlike the parameters. All four are
    // plain integers, so a wrong order would still compile.
    m_vecRopes.push_back({fromColumn, toColumn, fromRow, toRow});
}

void RandomLevelInitializer::SetEditForEase(int ease) {
    const SharedMembers* shared = SharedMembers::getInstance();
    const int startArea = shared->GetInitRows() * shared->GetTotalColumns();
    const float fraction = static_cast<float>(ease) / 100;

    // A level with more than 70 percent doubles is edited here only if its pattern is large. For a
    // starting area of 99 cells the limit is 29.7, so 30 fixed cells are enough. The count has to
    // be taken before the thinning below lowers it.
    const bool hasFewDoubles = GetDoublePercent() >= 0 && GetDoublePercent() <= kRichDoublePercent;
    if (hasFewDoubles || CountFixedCells() > kLargePatternShare * startArea) {
        // With an ease of 20, 30 percent becomes 50, and 90 stops at 100.
        SetDoublePercent(std::min(GetDoublePercent() + ease, 100));
        // Each colour is thinned by itself, so the rounding applies to each: at an ease of 10, six
        // colours with 9 cells each lose nothing, though 54 cells in one list would lose 5.
        for (BallColor color : kThinnedColors) {
            RemoveFromDictionary(color, fraction);
        }
    }

    // From here on the edit applies whatever the test above decided.
    SetSlimePercent(LowerPercent(GetSlimePercent(), ease));
    SetSnowPercent(LowerPercent(GetSnowPercent(), ease));
    RemoveFromDictionary(BallColor::Stone, fraction);
    RemoveFromDictionary(BallColor::Diamond, fraction);
    Thin(m_vecIceCells, fraction);
    Thin(m_vecSpreadingSeeds, fraction);
}

// Counts the cells of every colour in the map, including those kept empty and those that the edit
// does not thin.
int RandomLevelInitializer::CountFixedCells() const {
    int count = 0;
    for (const auto& [color, cells] : m_mapFixedCells) {
        count += static_cast<int>(cells.size());
    }
    return count;
}

void RandomLevelInitializer::RemoveFromDictionary(BallColor color, float fraction) {
    // `find` is used because `operator[]` would add an empty entry for a colour that the level
    // does not have.
    if (const auto found = m_mapFixedCells.find(color); found != m_mapFixedCells.end()) Thin(found->second, fraction);
}

void RandomLevelInitializer::KeepTopRows(int rows) {
    // The base class lowers the row count, and the rest drops the cells beyond it, so the two
    // agree. Rows count from 0: keeping 5 leaves rows 0 to 4.
    LevelInitializer::KeepTopRows(rows);
    for (auto& [color, cells] : m_mapFixedCells) {
        // A colour that loses all its cells keeps its key, with an empty list.
        std::erase_if(cells, [rows](Cell cell) { return cell.row >= rows; });
    }
    // The other cell lists are left whole, as the fill does not place them.
    std::erase_if(m_vecShieldCells, [rows](const auto& doll) { return doll.second.row >= rows; });
}
