/*
 * Plays the classic game by touch and checks aiming, turns, hearts, scoring and both endings.
 * ClassicVariant repeats whole games over a table of devices and game types, while ClassicPlay
 * resumes one fixed board and steers single touches. GetIfTouched is the sign that a shot was
 * taken and its turn is still running, so tests wait on it or read it to learn whether a touch
 * fired.
 */
#include <climits>

#include "engine/scene/InputDispatcher.h"
#include "tests/screens/classic/ClassicTest.h"

using namespace engine;
using namespace testing;

namespace {

struct Variant {
    bool isTablet;
    int gameType;
    size_t columns;
    size_t rows;
    // Rows that a new game starts with, out of the grid's full number of rows.
    size_t filledRows;
    /// None where chance decides.
    std::optional<int> stones;
    // Factor on the score of a win. The same cleared board gives 440 points at 1, 1320 at 3 and
    // 3080 at 7.
    int multiplier;
};

// GoogleTest finds this by argument lookup and prints, for example, PhoneType3 instead of the raw
// bytes of the struct.
void PrintTo(const Variant& variant, std::ostream* out) {
    *out << (variant.isTablet ? "Tablet" : "Phone") << "Type" << variant.gameType;
}

struct ClassicVariant : ClassicTest, WithParamInterface<Variant> {
    // The game type is set after the launch and before a test opens the classic screen, so the new
    // game is built with it.
    ClassicVariant() {
        Start(GetParam().isTablet ? kTablet : kPhone);
        Metrics().SetCurrGameType(GetParam().gameType);
    }
};

INSTANTIATE_TEST_SUITE_P(, ClassicVariant,
                         Values(Variant{false, 1, 11, 18, 9, 0, 1}, Variant{false, 2, 11, 18, 10, {}, 3},
                                Variant{false, 3, 11, 18, 10, 13, 7}, Variant{true, 1, 14, 22, 11, 0, 1},
                                Variant{true, 2, 14, 22, 12, {}, 3}, Variant{true, 3, 14, 22, 12, 21, 7},
                                // A type that the game does not know is the plain one.
                                Variant{false, 0, 11, 18, 9, 0, 1}, Variant{false, 4, 11, 18, 9, 0, 1},
                                Variant{false, -1, 11, 18, 9, 0, 1}, Variant{true, INT_MAX, 14, 22, 11, 0, 1}));

TEST_P(ClassicVariant, ANewGameFillsItsGridAndIsLostByShootingBlindly) {
    const Variant& variant = GetParam();
    Run("press classic_btn\nwait 1");
    EXPECT_THAT(Screen().GetBubbles(), AllOf(SizeIs(variant.rows), Each(SizeIs(variant.columns))));
    // The doubled braces are literal ones for fmt, so 11 columns give the pattern [1-7]{11}: a
    // filled row has no gaps.
    EXPECT_THAT(Playing().board,
                AllOf(SizeIs(variant.filledRows), Each(MatchesRegex(fmt::format("[1-7]{{{}}}", variant.columns)))));
    const int stones = Screen().GetTotalBubbles(BallColor::Stone);
    // The condition asks whether a number is given, not whether it is zero. A 0 in the table
    // therefore demands exactly no stones, and an empty value demands at least one.
    EXPECT_TRUE(variant.stones ? stones == variant.stones : stones > 0) << stones;

    // The limit of 60 shots makes a game that never ends fail the test instead of hanging it.
    for (int shot = 0; shot < 60 && Screen().IsGameRunning(); ++shot) {
        ShootUp();
        m_driver->WaitFor("the turn", [] { return !Screen().GetRules().GetIfTouched() || !Screen().IsGameRunning(); });
    }
    Run("wait 3.5");
    EXPECT_TRUE(Shows("game_over_txt"));
    EXPECT_FALSE(Shows("won_txt"));
}

TEST_P(ClassicVariant, ClearingTheBoardWinsTwiceItsScore) {
    // Five bubbles of colour 6 fill columns 4 to 8 of the top row, and a single 4 hangs below
    // them. The shot ball completes the chain of six, and the 4 loses its hold.
    Save({.board = {"00006666600", "000004"}});
    Run("press classic_btn\nwait 1");
    // The cannon aims one ball width above the finger, so the touch is placed that much below the
    // spot meant, which is half a ball to the left of cell (1, 7).
    m_driver->tap(Screen().GetBubbleAtIndex(1, 7)->GetPosition() -
                  Point(Metrics().GetBallWidth() / 2, Metrics().GetBallWidth()));
    Run("wait 3");
    EXPECT_TRUE(Shows("won_txt"));
    EXPECT_FALSE(Shows("game_over_txt"));
    // A chain of six and one bubble that falls.
    EXPECT_EQ(Store().getInt("top_score"), 2 * (120 + 100) * GetParam().multiplier);
}

using ClassicBot = ClassicTest;

TEST_F(ClassicBot, AimingWellWinsAWholeGame) {
    EXPECT_THAT(Run("press classic_btn\nautoplay\nstate"),
                AllOf(HasSubstr("classic_popup.json"), HasSubstr(R"("moves":null)")));
    EXPECT_TRUE(Shows("won_txt"));
    EXPECT_THAT(Playing().board, IsEmpty());
}

struct ClassicPlay : ClassicTest {
    ClassicPlay() { Resume({.board = kNoMatch}); }

    // Stays true from the shot until its turn is over, so read it before running much further.
    static bool HasShot() { return Screen().GetRules().GetIfTouched(); }
    static float Tilt() { return Screen().GetCannon()->getRotation(); }
    /// The touch that aims at a point given from the cannon.
    static Point Towards(float x, float y) {
        return Screen().GetCannon()->getPosition() + Point(x, y - Metrics().GetBallWidth());
    }

    // Used where a test needs the finger to stay down between steps; the driver's tap and drag
    // also lift it.
    InputDispatcher& m_input = InputDispatcher::instance();
};

TEST_F(ClassicPlay, TheCannonAimsAboveTheFingerOnceItHasReallyMoved) {
    // The tilt comes out in whole degrees: 200 across and 203 up is about 44.6 degrees and reads
    // as 45.
    m_input.touchBegan(Towards(200, 203));
    EXPECT_EQ(Tilt(), 45);
    // This point lies about 11 away from the first and would give about 42 degrees if it were
    // followed. The tilt stays at 45 because so small a move does not count yet.
    m_input.touchMoved(Towards(191, 210));
    EXPECT_EQ(Tilt(), 45);
    EXPECT_FALSE(Screen().GetTarget()->isVisible());

    m_input.touchMoved(Towards(-200, 197));
    EXPECT_EQ(Tilt(), -45);
    EXPECT_TRUE(Screen().GetTarget()->isVisible());
    EXPECT_FALSE(HasShot());
    m_input.touchEnded(Towards(-200, 197));
    EXPECT_TRUE(HasShot());
}

TEST_F(ClassicPlay, ALiftBesideTheCannonShootsNothingAndTheNextTapAimsAfresh) {
    m_driver->drag(Towards(-200, 300), Towards(-200, 10));
    EXPECT_FALSE(HasShot());
    // A tilt of 45 can only come from this tap, since the drag before it pointed to the left.
    m_driver->tap(Towards(200, 203));
    EXPECT_TRUE(HasShot());
    EXPECT_EQ(Tilt(), 45);
}

TEST_F(ClassicPlay, ADragThatEndsWithoutAShotLeavesNoSightBehind) {
    m_input.touchBegan(Towards(0, 300));
    m_input.touchMoved(Towards(100, 300));
    // Going to the background in the middle of a drag must take the sight away, though the finger
    // was never lifted.
    Run("background\nforeground");
    EXPECT_FALSE(Screen().GetTarget()->isVisible());

    Run("press menu_btn\nwait 0.5");
    // With the menu open, the whole drag is spent on closing it: no sight appears and nothing is
    // fired.
    m_driver->drag(Towards(0, 300), Towards(100, 300));
    EXPECT_TRUE(Screen().GetInGameMenu().IsHidden());
    EXPECT_FALSE(Screen().GetTarget()->isVisible());
    EXPECT_FALSE(HasShot());
}

TEST_F(ClassicPlay, TheHeartsCountDownAndRefillToFiveThreeAndOne) {
    std::vector<int> hearts;
    for (int miss = 0; miss < 12; ++miss) {
        // A stone matches nothing.
        Screen().GetMyBall()->SetColor(miss % 2 == 0 ? BallColor::Stone : BallColor::Diamond);
        // The aim moves from -275 to 275 in steps of 50 over the twelve misses, so the shots are
        // spread across the field.
        m_driver->tap(Towards(miss * 50.f - 275, 700));
        Run("wait 2");
        int& full = hearts.emplace_back();
        // The search serves as a walk over the nodes: returning false keeps it going, and each
        // fully opaque heart adds one to the count.
        Screen().findNode([&full](const Node& node) {
            full += node.getName() == "life_icon" && node.isVisible() && node.getOpacity() == kOpaque;
            return false;
        });
    }
    // Five hearts run down to 0 in five misses. The sixth miss refills three, the tenth refills
    // one, and the twelfth starts again at five.
    EXPECT_THAT(hearts, ElementsAre(4, 3, 2, 1, 0, 3, 2, 1, 0, 1, 0, 5));
}

TEST_F(ClassicPlay, ScoresFromAThousandAreReportedAndNeverOverflow) {
    // The second argument is the score so far and the result is the new total. 999 is not
    // reported, 1000 is, and the last call stops at INT_MAX where a plain sum would overflow.
    EXPECT_EQ(Screen().ScoreAdded(10, 989), 999);
    EXPECT_EQ(Screen().ScoreAdded(10, 990), 1000);
    EXPECT_EQ(ScoreShown(), "1000");
    EXPECT_THAT(m_java->callsTo("submitScoreForAchieve"), ElementsAre("submitScoreForAchieve(1000)"));
    EXPECT_EQ(Screen().ScoreAdded(10, INT_MAX - 1), INT_MAX);
}

TEST_F(ClassicPlay, TheScreenCanBeLeftAtAnyMomentOfATurn) {
    for (int frames = 0; frames < 60; frames += 10) {
        Resume({.board = kNoMatch, .lives = 0});
        // A weak pointer does not keep the screen alive, so it turns null only if nothing left
        // over from the turn still holds the screen.
        const WeakPtr<LevelLayer> screen(&Screen());
        ShootUp();
        m_driver->runFrames(frames);
        Run("back\nwait 0.5");
        EXPECT_EQ(screen.get(), nullptr) << frames;
    }
}

}  // namespace
