/*
 * Builds a level from its number and writes its settings on one line, without launching the game.
 * DescribeLevel sets the order of the fields, and the helpers above it turn the palette, the doll
 * and the grid into compact text.
 */
#include "tools/drive/LevelReport.h"

#include <fmt/format.h>

#include <vector>

#include "levels/ABTests.h"
#include "levels/LevelCase.h"
#include "levels/LevelData.h"
#include "levels/RandomLevelInitializer.h"
#include "tools/drive/Driver.h"

namespace {

// Gives a single digit for codes 0 to 9 only: code 3 becomes '3'.
char Digit(BallColor color) {
    return static_cast<char>('0' + ToCode(color));
}

std::string DescribePalette(const RandomLevelInitializer& level) {
    std::string digits;
    for (BallColor color : level.GetPalette()) {
        digits += Digit(color);
    }
    return digits;
}

std::string DescribeDoll(const RandomLevelInitializer& level) {
    // The dash keeps the field in its place when there are no shield cells. Otherwise the first
    // one alone is described, column before row.
    if (level.GetShieldCells().empty()) return "-";
    const Cell cell = level.GetShieldCells().front().second;
    return fmt::format("{},{}", cell.column, cell.row);
}

std::string DescribeGrid(const RandomLevelInitializer& level) {
    // Every cell starts as kRandomCell, and those with a fixed colour are then overwritten. Colour
    // code 2 at row 0, column 1 makes the second character of the first row '2'. Fixed cells must
    // lie within these rows and columns, as the indexing does not check.
    std::vector<std::string> rows(level.GetInitRows(), std::string(LevelData::kColumns, LevelData::kRandomCell));
    for (const auto& [color, cells] : level.GetFixedCells()) {
        for (Cell cell : cells) {
            rows[cell.row][cell.column] = Digit(color);
        }
    }
    return fmt::format("{}", fmt::join(rows, "/"));
}

}  // namespace

std::string DescribeLevel(int number) {
    const auto built = LevelCase::getInstance()->GetLevelByIndex(number, ABTests::getLevelsTestGroup());
    // A cast to a reference throws std::bad_cast if the factory built another kind of level.
    const auto& level = dynamic_cast<const RandomLevelInitializer&>(*built);
    // The {:d} fields print flags as 1 or 0 instead of true or false.
    return fmt::format("{} {} {} {:d} {:d} {} {} {} {}/{}/{} {} {} {}", number, level.GetInitRows(),
                       level.GetMaxMoves(), level.GetShouldMoveRowsDown(), level.GetMoveOneRowOnly(),
                       level.GetScorePerPop(), level.GetScorePerFall(), level.GetDoublePercent(), level.GetStar1Score(),
                       level.GetStar2Score(), level.GetStar3Score(), DescribePalette(level), DescribeDoll(level),
                       DescribeGrid(level));
}

void AddLevelCommand(Driver& driver) {
    const auto run = [&driver](Arguments& arguments) { driver.Answer(DescribeLevel(arguments.TakeInt())); };
    driver.AddCommand({.name = "level", .arguments = "N", .run = run, .needsLaunch = false});
}
