/*
 * Checks what the classic game writes to the store and what it makes of it on return. Most tests
 * save or resume a described Game, act on it, reopen the screen and compare the whole Game again.
 * They cover the ways of leaving, the moments at which saving is allowed, and stored values that
 * no game could have produced. The flag game_saved decides whether the stored board is resumed or
 * a new game begins.
 */
#include <climits>

#include "tests/screens/classic/ClassicTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace testing;

namespace {

using ClassicSave = ClassicTest;

TEST_F(ClassicSave, ClosingTheWindowInMidGameLosesNothing) {
    // Both launches use this folder, so whatever the second one knows has gone through the files
    // of the first.
    const TempFolder saves;
    Start({.dataFolder = saves.path()});
    Run("press classic_btn\nwait 1");
    for (int shot = 0; shot < 12; ++shot) {
        // Twelve taps at x from 60 to 665 play a real game instead of relying on a prepared save.
        Run(fmt::format("tap {} 700\nwait 3", 60 + shot * 55));
    }
    const Game left = Playing();
    // A score above 0 and fewer than five maximum lives set this game apart from a new one.
    // Without these two checks, a lost save could pass for a restored one.
    ASSERT_GT(left.score, 0);
    ASSERT_LT(left.maxLives, 5);

    Start({.dataFolder = saves.path()}, 2);
    Run("press classic_btn\nwait 1");
    EXPECT_EQ(Playing(), left);
    EXPECT_EQ(ScoreShown(), std::to_string(left.score));
    EXPECT_TRUE(Store().getBool("game_saved"));
}

TEST_F(ClassicSave, TheBackKeyAndTheHomeItemSaveAndLeave) {
    for (const char* leave : {"back", "press menu_btn\nwait 0.5\npress home"}) {
        Resume({.board = kNoMatch, .score = 70, .lives = 2, .maxLives = 3});
        // The shot costs a life, 2 down to 1, so the game to be saved differs from the one that
        // was loaded.
        ShootUp();
        Run("wait 2");
        const Game left = Playing();
        ASSERT_EQ(left.lives, 1);

        Run(leave);
        EXPECT_THAT(Run("state"), HasSubstr("WelcomeScreen"));
        Run("open classic");
        EXPECT_EQ(Playing(), left) << leave;
    }
}

TEST_F(ClassicSave, AtEveryFrameOfATurnOnlyAWholeTurnIsSaved) {
    const Game burstAndFall{.board = {"12340666123", "000000012"}, .score = 10};
    const Game rowDrop{.board = kNoMatch, .lives = 0};
    // Puts all that a save holds into one string, so that two saves can be compared at a glance
    // and any changed cell shows.
    const auto stored = [] {
        std::string text = Store().getBool("game_saved") ? "saved" : "none";
        for (const char* key :
             {"m_oMyBallColor", "m_oNextBallColor", "curr_score", "current_life_level", "max_life_level"}) {
            text += fmt::format(" {}", Store().getInt(key));
        }
        // The cell number is split into row and column of the 18 by 11 grid: cell 25 is
        // bubble_2_3.
        for (int cell = 0; cell < 18 * 11; ++cell) {
            text += std::to_string(Store().getInt(fmt::format("bubble_{}_{}", cell / 11, cell % 11)));
        }
        return text;
    };

    for (const Game& before : {burstAndFall, rowDrop}) {
        Resume(before);
        // The list starts with the save from before the shot and grows only when the stored text
        // changes.
        std::vector<std::string> saves{stored()};
        ShootUp();
        for (int frame = 0; frame < 150; ++frame) {
            // Going to the background is what triggers a save, so one is provoked at each of the
            // 150 frames of the turn.
            Run("background\nforeground");
            if (stored() != saves.back()) saves.push_back(stored());
            m_driver->runFrames(1);
        }
        // Exactly two different saves may occur, the one before the turn and the one after it. A
        // save of a half-finished turn would be a third.
        EXPECT_THAT(saves, SizeIs(2)) << before;

        const Game after = Playing();
        Run("open classic");
        EXPECT_EQ(Playing(), after);
    }
}

TEST_F(ClassicSave, AGameThatHasEndedIsNeverSaved) {
    Lose();
    Run("back\nbackground\nforeground");
    // Neither the back key, the trip to the background nor the home item may leave while the end
    // of the game is still playing out.
    PressInMenu("home");
    EXPECT_THAT(Run("state"), HasSubstr("LevelLayer"));

    // Keys are on again once the popup is open.
    Run("wait 3");
    // The same key code saves a running game in TheSaveKeySavesWithoutLeaving. Here the handler is
    // called directly, after the end, and must leave game_saved false.
    Screen().onKeyReleased(static_cast<KeyCode>(4176));
    Screen().onKeyReleased(KeyCode::Back);
    EXPECT_FALSE(Store().getBool("game_saved"));
}

TEST_F(ClassicSave, TheSaveKeySavesWithoutLeaving) {
    Run("open classic");
    m_driver->pressKey(static_cast<KeyCode>(4176));
    EXPECT_TRUE(Store().getBool("game_saved"));
    EXPECT_THAT(Run("state"), HasSubstr("LevelLayer"));
}

TEST_F(ClassicSave, AScoreBelowZeroResumesAtZero) {
    const struct {
        int stored;
        int resumed;
    } cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {INT_MAX, INT_MAX}};
    for (const auto& [stored, resumed] : cases) {
        Resume({.board = kNoMatch, .score = stored});
        EXPECT_EQ(Playing().score, resumed) << stored;
        EXPECT_EQ(ScoreShown(), std::to_string(resumed)) << stored;
    }
}

TEST_F(ClassicSave, OnlyTheCannonsColoursOutliveAGame) {
    Save({.board = kAlmostWon, .ball = 2, .next = 4, .score = 900, .lives = 1});
    // Clearing the flag makes the stored board, score and lives count for nothing, although their
    // values are still there.
    Run("set game_saved bool false\nopen classic");
    const Game game = Playing();
    // The new board is random, so it is compared with itself. The other fields must have their
    // defaults, apart from the two colours.
    EXPECT_EQ(game, (Game{.board = game.board, .ball = 2, .next = 4}));
    EXPECT_THAT(game.board, SizeIs(9));
    EXPECT_EQ(ScoreShown(), "0");
}

TEST_F(ClassicSave, ImportedColoursThatCannotBeShownAreReplaced) {
    const Game imported{.board = {"3789333"}, .ball = 8, .next = -4, .lives = 40, .maxLives = 99};
    const auto resume = [&](int gameType) {
        // The type has to be set before the screen opens, because the same save is repaired
        // differently for each type.
        Metrics().SetCurrGameType(gameType);
        Save(imported);
        // A board string holds one digit for each cell, so -1 and 1000 have to be written over
        // cells 4 and 5 afterwards.
        Run("set bubble_0_4 int -1\nset bubble_0_5 int 1000\nopen classic");
        return Playing();
    };

    // In type 2 the 7 and the 9 stay, while 8, -1 and 1000 become empty cells. Both cannon colours
    // turn into 3, the only one of 1 to 6 on this board, and the lives fall back to their
    // defaults.
    EXPECT_EQ(resume(2), (Game{.board = {"3709003"}, .ball = 3, .next = 3}));
    EXPECT_EQ(Metrics().GetStoneNum(), 1);

    // A type that the game does not know is the plain one.
    for (const int gameType : {1, 0, 4, -1, INT_MAX}) {
        const Game plain = resume(gameType);
        // The plain type replaces 7, 8, 9 and 1000 by colours from 1 to 6, and only the -1 becomes
        // an empty cell.
        EXPECT_THAT(plain.board, ElementsAre(MatchesRegex("3[1-6]{3}0[1-6]3"))) << gameType;
        EXPECT_TRUE(IsPlayable(ToColor(plain.ball))) << gameType;
        EXPECT_TRUE(IsPlayable(ToColor(plain.next))) << gameType;
        EXPECT_EQ(Metrics().GetStoneNum(), 0) << gameType;
    }
}

TEST_F(ClassicSave, ABoardThatCannotBePlayedStartsANewGame) {
    Metrics().SetCurrGameType(2);
    using Board = std::vector<std::string>;
    // Every shot starts in the middle of the last row.
    Board stoneAtCannon(17);
    stoneAtCannon[0] = "1";
    // This becomes row 17, the last of 18, with a stone in column 5, the middle of 11.
    stoneAtCannon.push_back("000007");
    // The four refused boards are an empty one, one of stones alone, one reaching down 17 rows,
    // and one with a stone where shots start.
    for (const Board& board : {Board{}, Board{"777"}, Board(17, "1"), stoneAtCannon}) {
        Resume({.board = board, .score = 500, .lives = 1, .maxLives = 3});
        const Game game = Playing();
        EXPECT_THAT(game.board, AllOf(SizeIs(10), Each(MatchesRegex("[1-7]{11}"))));
        // Board and colours are random here and taken from the game itself; the check is that 500
        // points, one life and three maximum lives are gone.
        EXPECT_EQ(game, (Game{.board = game.board, .ball = game.ball, .next = game.next}));
        EXPECT_EQ(ScoreShown(), "0");
        EXPECT_FALSE(Store().getBool("game_saved"));
    }

    // Sixteen rows are the most that still resume; the same board with 17 is refused above.
    Resume({.board = Board(16, "1")});
    EXPECT_EQ(Playing().board, Board(16, "1"));
}

}  // namespace
