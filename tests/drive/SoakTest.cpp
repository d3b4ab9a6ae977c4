#include "tools/drive/soak/Soak.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <sstream>

#include "engine/platform/KeyValueStore.h"
#include "shared/StoreKeys.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/soak/Progress.h"
#include "tools/drive/soak/Trial.h"

using testing::HasSubstr;
using testing::Not;

namespace {

void FailInTurn(Trial& trial) {
    trial.Count("Trials", "counted");
    if (trial.GetNumber() == 2) throw DriveError("the game has stalled");
    if (trial.GetNumber() == 3) std::raise(SIGKILL);
}

constexpr std::array kKinds{TrialKind{"frail", FailInTurn, 4, 2}, TrialKind{"idle", [](Trial&) {}, 3, 1}};

std::string Describe(std::string_view selection) {
    const auto plan = PlanSoak(selection, kKinds);
    if (!plan) return "rejected";
    std::string text;
    for (const auto& [kind, number] : *plan) {
        text += fmt::format("{}{} ", kind->name.front(), number);
    }
    return text;
}

TEST(SoakTest, SelectsTrials) {
    EXPECT_EQ(Describe("all"), "f1 f2 f3 f4 i1 i2 i3 ");
    EXPECT_EQ(Describe("sample"), "f2 f4 i3 ");
    EXPECT_EQ(Describe("frail:sample"), "f2 f4 ");
    EXPECT_EQ(Describe("idle,frail:2,frail:3-4"), "i1 i2 i3 f2 f3 f4 ");
    for (const char* wrong : {"", "other", "idle,other", "frail:0", "frail:5", "frail:3-2", "frail:x", "frail:1-"}) {
        EXPECT_EQ(Describe(wrong), "rejected") << wrong;
    }
}

TEST(SoakTest, ReportsEachFailureWithItsReplayAndGoesOn) {
    const TempFolder keptTrials;
    const ScopedSetting temporaryFolder("TMPDIR", keptTrials.path().c_str());
    std::ostringstream out;
    EXPECT_FALSE(RunSoak(*PlanSoak("frail", kKinds), 77, out));
    EXPECT_THAT(out.str(), HasSubstr("the game has stalled"));
    EXPECT_THAT(out.str(), HasSubstr("FAILED: quillet-drive --soak frail:2 --seed 77"));
    EXPECT_THAT(out.str(), HasSubstr("FAILED: quillet-drive --soak frail:3 --seed 77"));
    EXPECT_THAT(out.str(), HasSubstr("Trials: 2\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr("frail:4")));

    EXPECT_TRUE(RunSoak(*PlanSoak("frail:4,idle", kKinds), 77, out));
}

TEST(SoakTest, ProgressMayOnlyGrow) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    Progress progress;
    for (const std::string& key : {std::string(StoreKeys::kGreatestLevel), StoreKeys::Stars(1700)}) {
        store.setInt(key, 3);
        progress.UpdateAll();
        store.setInt(key, 2);
        EXPECT_THROW(progress.UpdateAll(), DriveError) << key;
        store.setInt(key, 3);
    }
    store.close();
}

}  // namespace
