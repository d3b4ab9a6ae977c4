/*
 * Turns repeated losses on the highest unlocked level, together with the time that passes, into a
 * percentage by which that level is relaxed. `ReportLose` and `ReportWin` maintain the loss count,
 * the ease level and the clock in the store, and `SetLevel` reads them when a level is laid out.
 * The edit comes before the layout, which works from the edited description.
 */
#include "levels/EaseMechanism.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Immortal.h"
#include "engine/core/Saturating.h"
#include "engine/platform/KeyValueStore.h"
#include "levels/LevelInitializer.h"
#include "levels/LevelsFactory.h"
#include "services/Analytics.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

constexpr int kLossesBeforeEase = 3;
constexpr double kSecondsPerStep = 10 * 60 * 60;
constexpr int kEasePerStep = 10;
/// Every other attempt is half a step harder.
constexpr int kOddLossPenalty = 5;
/// A percentage: an edit of this much already takes away all that it can.
constexpr int kFullEase = 100;

KeyValueStore& Store() {
    return KeyValueStore::instance();
}

bool IsFrontier(int levelNumber) {
    return levelNumber == LevelsFactory::getInstance()->GetGreatestLevel();
}

void RestartClock() {
    Store().setDouble(StoreKeys::kLastEaseUpdateTime, secondsSinceEpoch());
}

void RaiseEaseLevelIfDue(int levelIndex) {
    const double now = secondsSinceEpoch();
    // With no stored time the default is `now`, so the elapsed time is 0 and no step is due.
    if (now - Store().getDouble(StoreKeys::kLastEaseUpdateTime, now) < kSecondsPerStep) return;

    // One call gives one step at most: after 25 hours the ease level rises by 1, and the next ten
    // hours count from now.
    RestartClock();
    const int easeLevel = addWithinInt(Store().getInt(StoreKeys::kCurrEaseLevel), 1);
    Store().setInt(StoreKeys::kCurrEaseLevel, easeLevel);
    Analytics::getInstance()->trackEvent("EaseLevel", "EasyLevelApplied", fmt::format("Level_{}", levelIndex),
                                         easeLevel);
}

/// Held within a percentage, as the stored counts may be anything after a damaged or edited save.
int EaseOf(int easeLevel, int losses) {
    // Ease level 2 gives 20 after an even number of losses and 15 after an odd one. Ease level 0
    // with an odd number gives -5, which the clamp lifts to 0. The 64-bit product cannot overflow,
    // even for a huge stored level.
    const std::int64_t ease = std::int64_t{easeLevel} * kEasePerStep - losses % 2 * kOddLossPenalty;
    return static_cast<int>(std::clamp<std::int64_t>(ease, 0, kFullEase));
}

}  // namespace

EaseMechanism* EaseMechanism::getInstance() {
    return &immortal<EaseMechanism>();
}

void EaseMechanism::ReportLose(int levelIndex) {
    if (!IsFrontier(levelIndex + 1)) return;
    const int losses = Store().getInt(StoreKeys::kLostLevelsCount);
    // Compares the count before this loss is added, so it holds for the fourth loss. Restarting on
    // every loss would keep pushing the next step away.
    if (losses == kLossesBeforeEase) RestartClock();
    Store().setInt(StoreKeys::kLostLevelsCount, addWithinInt(losses, 1));
}

void EaseMechanism::ReportWin(int levelIndex) {
    // Report the win before the greatest level is raised. Afterwards the level just won is no
    // longer the highest, and the old counts would carry over to the next one.
    if (!IsFrontier(levelIndex + 1)) return;
    Store().setInt(StoreKeys::kLostLevelsCount, 0);
    RestartClock();
    Store().setInt(StoreKeys::kCurrEaseLevel, 0);
}

void EaseMechanism::SetLevel(LevelInitializer* level, BoardProtocol* board) {
    const int levelNumber = LevelsFactory::getInstance()->GetCurrentLevel();
    const int losses = Store().getInt(StoreKeys::kLostLevelsCount);
    if (IsFrontier(levelNumber) && losses >= kLossesBeforeEase) {
        // Comes before the ease level is read, so a step that falls due now already helps this
        // attempt.
        RaiseEaseLevelIfDue(levelNumber - 1);
        const int ease = EaseOf(Store().getInt(StoreKeys::kCurrEaseLevel), losses);
        if (ease > 0) level->SetEditForEase(ease);
    }
    level->SetLevel(board);
}
