/*
 * Plays losses, wins and passing hours against the ease mechanism and reads the ease that a level
 * receives. Time is the member now, which the engine's clock reads, so a test moves it by hand.
 * Start and Lose take level numbers from 1, while the mechanism is told of results by an index
 * from 0. The expected values fit one rule: ten per step with an even number of losses, and five
 * less with an odd number.
 */
#include "levels/EaseMechanism.h"

#include <limits>

#include "engine/core/Clock.h"
#include "levels/LevelsFactory.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJava.h"

namespace {

constexpr double kTenHours = 36000;
constexpr int kFrontier = 5;

/// Notes the ease that it had been given by the time it filled the board.
struct RecordingLevel : LevelInitializer {
    void SetEditForEase(int given) override { ease = given; }
    // Keeps the ease known at this moment. An ease handed over after the fill would leave 0 here
    // and fail the test.
    void SetLevel(BoardProtocol*) override { easeAtFill = ease; }

    int ease = 0;
    std::optional<int> easeAtFill;
};

class EaseMechanismTest : public EngineTest {
protected:
    EaseMechanismTest() {
        engine::setClock([this] { return now; });
        LevelsFactory::getInstance()->SetGreatestLevel(kFrontier);
    }

    /// Starts a level and returns its ease.
    int Start(int number = kFrontier) {
        LevelsFactory::getInstance()->SetCurrentLevel(number);
        RecordingLevel level;
        mechanism.SetLevel(&level, nullptr);
        // Throws if the mechanism never filled the board, which fails the test.
        return level.easeAtFill.value();
    }
    void Lose(int times, int number = kFrontier) {
        for (int i = 0; i < times; ++i) {
            mechanism.ReportLose(number - 1);
        }
    }

    double now = 1e9;
    FakeJava java;
    EaseMechanism mechanism;
};

TEST_F(EaseMechanismTest, EaseRisesAStepEveryTenHoursAndAlternatesWithTheLosses) {
    Lose(3);
    now += kTenHours;
    EXPECT_EQ(Start(), 0) << "the clock has never been started";

    Lose(1);
    now += kTenHours - 1;
    EXPECT_EQ(Start(), 0);
    Lose(1);
    // Exactly ten hours have now passed since the fourth loss. The fifth did not move the start.
    now += 1;
    // Step 1 with five losses: 10 - 5 = 5. The sixth loss then gives the full 10.
    EXPECT_EQ(Start(), 5) << "only the fourth loss restarts the clock";
    Lose(1);
    EXPECT_EQ(Start(), 10);

    now += 5 * kTenHours;
    EXPECT_EQ(Start(), 20) << "one step, however long the break";
    // An event is sent when the step rises, not at each start: there were five starts but two
    // steps.
    EXPECT_THAT(java.callsTo("trackEvent"),
                testing::ElementsAre("trackEvent(EaseLevel, EasyLevelApplied, Level_4, 1)",
                                     "trackEvent(EaseLevel, EasyLevelApplied, Level_4, 2)"));
}

TEST_F(EaseMechanismTest, AWinStartsEverythingAfresh) {
    Lose(4);
    now += kTenHours;
    ASSERT_EQ(Start(), 10);

    now += kTenHours;
    mechanism.ReportWin(kFrontier - 1);
    Lose(3);
    EXPECT_EQ(Start(), 0);
    now += kTenHours;
    // Step 1 with three losses: 10 - 5 = 5.
    EXPECT_EQ(Start(), 5);

    mechanism.ReportWin(kFrontier - 1);
    Lose(2);
    now += kTenHours;
    EXPECT_EQ(Start(), 0) << "two losses are too few";
}

TEST_F(EaseMechanismTest, OlderLevelsNeitherCountNorAreEased) {
    Lose(4);
    now += kTenHours;

    Lose(1, kFrontier - 1);
    mechanism.ReportWin(kFrontier - 2);
    EXPECT_EQ(Start(kFrontier - 1), 0);
    // A counted loss on the older level would make five and give 5, and a counted win would give
    // 0.
    EXPECT_EQ(Start(), 10);
}

TEST_F(EaseMechanismTest, DamagedCountsEaseAtMostAllTheWayAndStopAtTheirLimits) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const struct {
        int easeLevel;
        int losses;
        int ease;
    } cases[] = {{kMost, kMost, 100}, {kMost - 1, 4, 100}, {11, 4, 100}, {kLeast, 4, 0}, {kLeast / 10 - 1, 3, 0}};
    for (const auto& [easeLevel, losses, ease] : cases) {
        store().setInt("curr_ease_level", easeLevel);
        store().setInt("lost_levels_count", losses);
        store().setDouble("last_ease_update_time", now - kTenHours);
        EXPECT_EQ(Start(), ease) << easeLevel << " after " << losses << " losses";
    }
    // The last case was raised by one, from kLeast / 10 - 1. Ten times this value, less five,
    // still fits an int.
    EXPECT_EQ(store().getInt("curr_ease_level"), kLeast / 10);

    store().setInt("lost_levels_count", kMost);
    Lose(1);
    EXPECT_EQ(store().getInt("lost_levels_count"), kMost);
}

}  // namespace
