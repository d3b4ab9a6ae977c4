/*
 * Fills small boards from patterns written as text and checks the colours, the share of two-colour
 * bubbles, the rows added later and the effect of ease. In a pattern a dot is a random cell, a
 * digit a fixed colour and 0 a hole. SmallLevel turns such a pattern into level data, and
 * LevelBoard reads the result back in the same digits. One test replays the random draws itself,
 * so it depends on their exact order.
 */
#include "levels/RandomLevelInitializer.h"

#include "board/DollsBubbleManager.h"
#include "engine/core/Random.h"
#include "engine/render/ArmatureCache.h"
#include "tests/levels/LevelTest.h"

namespace {

using RandomLevelTest = LevelTest;

class SmallLevel : public RandomLevelInitializer {
public:
    SmallLevel(std::string_view palette, int doublePercent, std::string_view grid)
        : RandomLevelInitializer(Describe(palette, doublePercent, grid)) {}

    size_t CountFixed(BallColor color) const { return GetFixedCells().at(color).size(); }

private:
    // Static, because it runs before the base class has been built.
    static LevelData Describe(std::string_view palette, int doublePercent, std::string_view grid) {
        LevelData data{};
        // The division drops a remainder, so a grid should hold whole rows: 33 characters make 3.
        data.rows = static_cast<int>(grid.size()) / LevelData::kColumns;
        data.palette = palette;
        data.doublePercent = doublePercent;
        data.grid = grid;
        return data;
    }
};

TEST_F(RandomLevelTest, FillReplacesWhateverTheBoardHeld) {
    LevelBoard board(3, 2);
    // Fills all three rows with pairs, although the board starts with two, so that the next level
    // has something to clear in the last one.
    SmallLevel("12", 100, std::string(33, '.')).SetLevel(&board);
    board.GetBubbleAtIndex(2, 4)->SetIsSlime(true);

    SmallLevel("5", 100,
               "70........9"
               ".3.........")
        .SetLevel(&board);

    EXPECT_EQ(board.Colors(),
              "70555555559"
              "53555555555"
              "00000000000");
    EXPECT_EQ(board.CountTwoColored(), 0) << "one colour cannot make a pair";
    EXPECT_FALSE(board.GetBubbleAtIndex(2, 4)->GetIsSlime());
    EXPECT_EQ(board.GetTotalBubbles(BallColor::DarkBlue), 0);
    // Eight random cells in the first row and ten in the second.
    EXPECT_EQ(board.GetTotalBubbles(BallColor::Green), 18);
    EXPECT_TRUE(board.GetBubbleAtIndex(0, 0)->GetSprite()->isShowing(Ball::GetAnimationAtlas(BallColor::Stone)));

    // Without a palette the random cells stay empty, while fixed ones keep their colour.
    SmallLevel("", 100, "..4........").SetLevel(&board);
    EXPECT_EQ(board.Row(0), "00400000000");
}

TEST_F(RandomLevelTest, FillDrawsEveryCellInReadingOrderThenTheSecondColors) {
    const std::string palette = "536";
    const auto draw = [&] { return palette[engine::randomBelow(3)]; };
    std::string colors(22, '0');
    // Draws for all 22 cells, the fixed one included. Its draw is replaced afterwards, but it
    // still uses up a random number.
    std::ranges::generate(colors, draw);
    colors[0] = '7';
    const int row = engine::randomBelow(2);
    const int cell = row * LevelData::kColumns + engine::randomBelow(LevelData::kColumns);
    // Cell 0 is fixed, so the fill would pick again if it came up, and this replay does not.
    ASSERT_NE(cell, 0) << "choose a seed whose first pick is free";
    std::string secondColors(22, '0');
    // A second colour equal to the first is drawn again, which uses up further numbers.
    do {
        secondColors[cell] = draw();
    } while (secondColors[cell] == colors[cell]);

    LevelBoard board(2, 2);
    // Returns the generator to the seed, so that the fill meets the same numbers as the replay
    // above.
    engine::seedRandom(kSeed);
    // One percent of 21 random cells is rounded up to one bubble.
    SmallLevel(palette, 1,
               "7.........."
               "...........")
        .SetLevel(&board);

    EXPECT_EQ(board.Colors(), colors);
    EXPECT_EQ(board.SecondColors(), secondColors);
}

TEST_F(RandomLevelTest, TheTwoColorShareIsRoundedUp) {
    const struct {
        // 7 cells at 50 percent make 3.5 and give 4, 10 at 33 make 3.3 and give 4. A share of 150
        // percent stops at the number of cells.
        int randomCells, percent, expected;
    } cases[] = {{7, 50, 4}, {10, 33, 4}, {10, 0, 0}, {0, 100, 0}, {55, 100, 55}, {50, 60, 30}, {10, 150, 10}};

    LevelBoard board(5, 5);
    for (const auto& [randomCells, percent, expected] : cases) {
        std::string grid(randomCells, '.');
        // The remaining cells become holes, so just the wanted number is random.
        grid.resize(55, '0');
        SmallLevel("12", percent, grid).SetLevel(&board);
        EXPECT_EQ(board.CountTwoColored(), expected) << percent << "% of " << randomCells;
    }
}

TEST_F(RandomLevelTest, FillReplacesTheDolls) {
    engine::ArmatureCache::instance().addFile("treasure_babybubble.ExportJson");
    LevelBoard board(2, 2);
    const auto layer = engine::make<engine::Node>();
    DollsBubbleManager dolls(layer, &board);
    board.dolls = &dolls;
    dolls.addDollbuble(board.GetBubbleAtIndex(0, 0));

    SmallLevel level("12", 0, std::string(22, '.'));
    level.setShielLevelAt(2, 9, 1);
    level.SetLevel(&board);

    // The doll placed before the fill is gone, and the level's own doll is the one that counts.
    EXPECT_EQ(dolls.getAllDolls(), 1);
    EXPECT_TRUE(dolls.isDoll(board.GetBubbleAtIndex(1, 9)));
}

TEST_F(RandomLevelTest, NewRowsContinueThePatternInColorsStillOnTheBoard) {
    SmallLevel level("5", 0,
                     "1.........4"
                     ".2........."
                     "..3........");
    level.setColorAt(BallColor::Avatar, 5, 0);
    LevelBoard board(6, 3);
    // Clears the field and puts four colours in the last row, each in the column of its code, so
    // that these count as still on the board. The returned text leaves that row out.
    const auto addRows = [&](int rows) {
        level.SetArrayToZeros(&board);
        for (BallColor color : {BallColor::DarkBlue, BallColor::Pink, BallColor::LightBlue, BallColor::Avatar}) {
            board.GetBubbleAtIndex(5, ToCode(color))->SetColor(color);
        }
        level.SetNewRows(rows, &board);
        return board.Colors().substr(0, 55);
    };
    const std::string empty(11, '0'), first = "10000000000", second = "02000000000", third = "00300000000";

    EXPECT_EQ(addRows(0), empty + empty + empty + empty + empty);
    // The first new row continues from the end of the pattern. The green random cells stay empty,
    // as no green is on the board.
    EXPECT_EQ(addRows(1), third + empty + empty + empty + empty);
    // Rows are added upwards from the second: second, first, third, second. Read from the top,
    // that is the expected order. The 4 and the Avatar of the first row are left out.
    EXPECT_EQ(addRows(4), second + third + first + second + empty);
    EXPECT_EQ(level.GetRowsDownCounter(), 5);
}

TEST_F(RandomLevelTest, EaseThinsThePatternAndAddsSecondColors) {
    // With 8 starting rows, these 13 fixed cells are a small pattern. With 3, they are a large one.
    const struct {
        int startRows, percent, ease;
        int easedPercent;
        size_t reds, stones, diamonds;
    } cases[] = {
        {8, 70, 50, 100, 3, 2, 1}, {8, 0, 5, 5, 5, 4, 2},    {8, 20, 100, 100, 0, 0, 0},
        {8, 71, 50, 71, 5, 2, 1},  {3, 71, 25, 96, 4, 3, 2}, {8, 20, 150, 100, 0, 0, 0},
    };

    // An ease of 50 halves 5 reds, 4 stones and 2 diamonds to 3, 2 and 1. At 71 percent the small
    // pattern keeps its reds and its share, while its stones and diamonds still thin out. The
    // large one thins everything by a quarter and rises to 71 + 25 = 96.
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.percent << "% eased by " << expected.ease);
        LevelBoard board(8, expected.startRows);
        SmallLevel level("12", expected.percent,
                         "66666777799"
                         "00.........");
        level.SetEditForEase(expected.ease);

        EXPECT_EQ(level.GetDoublePercent(), expected.easedPercent);
        EXPECT_EQ(level.CountFixed(BallColor::Red), expected.reds);
        EXPECT_EQ(level.CountFixed(BallColor::Stone), expected.stones);
        EXPECT_EQ(level.CountFixed(BallColor::Diamond), expected.diamonds);
        EXPECT_EQ(level.CountFixed(BallColor::None), 2u) << "holes stay";
    }
}

TEST_F(RandomLevelTest, EaseLowersSlimeAndSnowOnlyFromTenPercentUp) {
    RandomLevelInitializer level;
    level.SetSlimePercent(9);
    level.SetSnowPercent(25);
    level.SetEditForEase(15);
    EXPECT_EQ(level.GetSlimePercent(), 9);
    // 25 - 15 = 10, which is still high enough to be lowered again. The second time it stops at 0
    // and does not turn negative.
    EXPECT_EQ(level.GetSnowPercent(), 10);
    level.SetEditForEase(15);
    EXPECT_EQ(level.GetSnowPercent(), 0);
}

}  // namespace
