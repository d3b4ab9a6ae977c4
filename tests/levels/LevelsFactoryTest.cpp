/*
 * Builds the levels through the factory and fills a board with each, then checks how level numbers
 * are limited and stored. FindFaultInField compares a filled board with the level's own
 * description and returns a text, empty when nothing is wrong, so a failed assertion shows the
 * reason.
 */
#include "levels/LevelsFactory.h"

#include "levels/LevelCase.h"
#include "levels/RandomLevelInitializer.h"
#include "tests/levels/LevelTest.h"

namespace {

using LevelsFactoryTest = LevelTest;

/// What is wrong with the board as a starting field of the level, or nothing.
std::string FindFaultInField(const RandomLevelInitializer& level, LevelBoard& board) {
    std::map<Cell, BallColor> fixed;
    for (const auto& [color, cells] : level.GetFixedCells()) {
        for (Cell cell : cells) {
            // A cell that is listed twice is stored once, with the later colour.
            fixed[cell] = color;
        }
    }
    const auto& palette = level.GetPalette();
    const auto inPalette = [&](BallColor color) { return std::ranges::count(palette, color) > 0; };

    for (const BallRow& row : board.GetBubbles()) {
        for (const Ball* ball : row) {
            const BallColor color = ball->GetColor(), second = ball->GetSecondaryColor();
            const auto found = fixed.find(ball->GetCell());
            // Random cells lie within the starting rows and have no fixed colour. The rest must
            // match their fixed colour, or be empty if they have none.
            const bool isRandom = found == fixed.end() && ball->GetRow() < level.GetInitRows();
            const bool isRight =
                isRandom
                    ? inPalette(color) && (second == BallColor::None || (inPalette(second) && second != color))
                    : color == (found == fixed.end() ? BallColor::None : found->second) && second == BallColor::None;
            if (!isRight) return "wrong colours in row " + std::to_string(ball->GetRow());
        }
    }

    const int randomCells = level.GetInitRows() * LevelData::kColumns - static_cast<int>(fixed.size());
    // Adding 99 rounds the share up: 55 cells at 33 percent give (1815 + 99) / 100 = 19. A single
    // colour cannot form a pair, so the count is then 0.
    const int twoColored = palette.size() > 1 ? (randomCells * level.GetDoublePercent() + 99) / 100 : 0;
    if (board.CountTwoColored() != twoColored) return "wrong number of two-colour bubbles";
    if (board.GetNewColor() == BallColor::None) return "no colour to shoot";
    return "";
}

TEST_F(LevelsFactoryTest, EveryLevelBuildsAndFillsABoard) {
    LevelsFactory factory;
    std::unique_ptr<LevelBoard> board;
    for (int number = 1; number <= LevelsFactory::GetTotalLevelsNum(); ++number) {
        SCOPED_TRACE(testing::Message() << "level " << number);
        factory.SetCurrentLevel(number);
        const auto built = factory.GetSelectedLevel();
        // The cast to a reference throws if the factory built another kind of level, which fails
        // the test.
        auto& level = dynamic_cast<RandomLevelInitializer&>(*built);
        ASSERT_EQ(level.GetLevelMachanism(), LevelMachnism::Moves);
        ASSERT_EQ(level.GetLevelGoal(), LevelGoal::ClearBubbles);

        // The board is reused while it has a row to spare below the starting field. A board of 9
        // rows serves a level of 8, but a level of 9 needs a new one with 10. Reuse also shows
        // that a fill clears what the previous level left.
        if (!board || std::ssize(board->GetBubbles()) <= level.GetInitRows()) {
            board = std::make_unique<LevelBoard>(level.GetInitRows() + 1, level.GetInitRows());
        }
        level.SetLevel(board.get());
        ASSERT_EQ(FindFaultInField(level, *board), "");
    }
}

TEST_F(LevelsFactoryTest, ANumberWithoutALevelGivesTheNearest) {
    const auto classOf = [](int number) {
        const auto built = LevelCase::getInstance()->GetLevelByIndex(number, 0);
        // Through a reference to the base, typeid gives the class of the actual object. The text
        // of name() depends on the compiler, so the checks look for a part of it or compare two
        // results.
        const LevelInitializer& level = *built;
        return std::string(typeid(level).name());
    };
    EXPECT_THAT(classOf(83), testing::HasSubstr("PuzzleClassic_Level_00083"));
    EXPECT_THAT(classOf(0), testing::HasSubstr("PuzzleClassic_Level_00001"));
    EXPECT_EQ(classOf(LevelCase::kLevelCount + 1), classOf(LevelCase::kLevelCount));
}

TEST_F(LevelsFactoryTest, OnlyTheGreatestLevelOutlivesARestart) {
    LevelsFactory before;
    EXPECT_EQ(before.GetCurrentLevel(), 1);
    before.SetGreatestLevel(6);
    before.SetCurrentLevel(3);

    EXPECT_EQ(store().getInt("greatest_level"), 6);
    // A new factory reads the stored greatest level, so the current level 3 of the first one is
    // gone.
    EXPECT_EQ(LevelsFactory().GetCurrentLevel(), 6);
}

TEST_F(LevelsFactoryTest, TheCurrentLevelStopsOneAboveTheLast) {
    constexpr int kLast = LevelCase::kLevelCount;
    const struct {
        int greatest, current, expected;
    } cases[] = {{5, -1, 6}, {kLast + 1, -1, kLast + 1}, {5, kLast + 300, kLast + 1}, {5, kLast, kLast}};

    LevelsFactory factory;
    for (const auto& [greatest, current, expected] : cases) {
        factory.SetGreatestLevel(greatest);
        factory.SetCurrentLevel(current);
        EXPECT_EQ(factory.GetCurrentLevel(), expected) << "set to " << current;
    }
}

}  // namespace
