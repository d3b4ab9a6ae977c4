#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

class Trial;

/// One way of wearing the game down. Its trials are numbered from 1.
struct TrialKind {
    std::string_view name;
    void (*run)(Trial& trial);
    int trials;
    /// How many of them the sample takes, evenly spread and with the last one among them.
    int sampled;
};

struct PlannedTrial {
    const TrialKind* kind;
    int number;
};
using SoakPlan = std::vector<PlannedTrial>;

std::span<const TrialKind> GetTrialKinds();

/// Reads a list with commas of `all`, `sample`, `KIND`, `KIND:sample`, `KIND:N` and `KIND:FIRST-LAST`; nothing when it
/// is not one.
std::optional<SoakPlan> PlanSoak(std::string_view selection, std::span<const TrialKind> kinds = GetTrialKinds());

/// Runs the trials on all cores. It reports its progress, each failure with the way to repeat it, and at last what the
/// trials have counted. True when all have passed.
bool RunSoak(const SoakPlan& plan, std::uint32_t seed, std::ostream& out);
