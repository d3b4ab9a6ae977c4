/*
 * Holds the table of trial kinds and turns a written selection into a plan. PlanSoak() splits the
 * selection at its commas and asks Select() which numbers an entry takes from each kind, so the
 * plan follows the order of the list and, within an entry, that of the table. The planned trials
 * point into the kinds they were given, which must therefore outlive the plan.
 */
#include <algorithm>
#include <array>
#include <ranges>

#include "desktop/CommandLine.h"
#include "levels/LevelCase.h"
#include "tools/drive/soak/BotTrials.h"
#include "tools/drive/soak/HostileTrials.h"
#include "tools/drive/soak/Monkey.h"
#include "tools/drive/soak/SaveTrials.h"
#include "tools/drive/soak/Soak.h"

namespace {

constexpr int kRandomInputs = 200'000;
// At four kills a trial, this makes 50 trials.
constexpr int kKills = 200;

/// The long trials come first, so that the cores run out of work together.
constexpr std::array kKinds{
    TrialKind{"monkey", RunMonkey, kRandomInputs / kInputsPerMonkey, 6},
    TrialKind{"classic", PlayClassicGame, kClassicTrials, 3},
    TrialKind{"arcade", PlayArcadeLevel, kArcadeTrials, 4},
    TrialKind{"kills", KillWhilePlaying, kKills / kKillsPerTrial, 2},
    TrialKind{"copies", PlayTwoCopies, 20, 1},
    TrialKind{"hostile", ServeHostileInput, kHostileCases, kSampledHostileCases},
    TrialKind{"puzzle", PlayPuzzleLevel, LevelCase::kLevelCount, 12},
};

/// The numbers of the trials of one kind that an entry of the list selects.
std::vector<int> Select(std::string_view entry, const TrialKind& kind) {
    std::vector<int> numbers;
    const std::size_t colon = entry.find(':');
    if (entry == "sample" || (entry.substr(0, colon) == kind.name && entry.substr(colon + 1) == "sample")) {
        for (int share = 1; share <= kind.sampled; ++share) {
            // With 50 trials and 2 sampled, this takes 25 and 50.
            numbers.push_back(kind.trials * share / kind.sampled);
        }
        return numbers;
    }

    if (entry != "all" && entry.substr(0, colon) != kind.name) return {};
    std::optional<int> first = 1;
    std::optional<int> last = kind.trials;
    if (colon != std::string_view::npos) {
        const std::string_view range = entry.substr(colon + 1);
        const std::size_t dash = range.find('-');
        first = ParseNumber<int>(range.substr(0, dash));
        last = dash == std::string_view::npos ? first : ParseNumber<int>(range.substr(dash + 1));
    }
    // An empty optional is less than any number, so the first test also refuses a start that did
    // not parse, while an empty last needs a test of its own. Of 50 trials, 3-5 gives three
    // numbers and 40-60 none.
    if (first < 1 || !last || last > kind.trials) return {};
    for (int number = *first; number <= *last; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

}  // namespace

std::span<const TrialKind> GetTrialKinds() {
    return kKinds;
}

std::optional<SoakPlan> PlanSoak(std::string_view selection, std::span<const TrialKind> kinds) {
    SoakPlan plan;
    for (const auto entry : std::views::split(selection, ',')) {
        const std::size_t before = plan.size();
        for (const TrialKind& kind : kinds) {
            for (const int number : Select({entry.begin(), entry.end()}, kind)) {
                plan.push_back({&kind, number});
            }
        }
        // One entry that selects nothing voids the whole list, so a misspelt kind is not silently
        // passed over.
        if (plan.size() == before) return std::nullopt;
    }
    return plan.empty() ? std::nullopt : std::optional(plan);
}
