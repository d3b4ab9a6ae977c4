/*
 * Reduces samples to one figure and prints it as a row of a table, with its target and whether
 * that is met. Headings, plain rows and ratios all end in PrintColumns, whose fixed widths line
 * them up.
 */
#include "bench/measure/Report.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Indexed by Target::Bound, so the order must be the same as in that enum.
constexpr const char* kBoundNames[] = {"at most", "under", "at least"};

void PrintColumns(const auto&... columns) {
    fmt::print("{:<44} {:<30} {:<11} {:<16} {}\n", columns...);
    // Several processes write to the same output. Without the flush, headings held in the parent's
    // buffer could come out after its children's rows.
    std::fflush(stdout);
}

}  // namespace

double Percentile(std::vector<double> samples, int percent) {
    if (samples.empty()) throw std::runtime_error("nothing was measured");
    std::ranges::sort(samples);
    // The rank is rounded up and then counted from zero: of 15 samples at 50 percent, 749 / 100
    // gives index 7, the eighth; of 4 it gives the second, with no averaging. `percent` must lie
    // from 1 to 100.
    return samples[(samples.size() * percent - 1) / 100];
}

double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 50);
}

bool Target::IsMetBy(double value) const {
    if (bound == Bound::AtLeast) return value >= limit;
    return bound == Bound::AtMost ? value <= limit : value < limit;
}

void PrintHeadings() {
    PrintColumns("what", "measured", "result", "target", "");
}

void PrintRow(std::string_view what, std::string_view measured, double result, Target target) {
    // Small figures with a unit get two decimals. Only the printed text is rounded: 60.3 MB
    // against at most 60 shows as 60 and is still missed.
    const int decimals = result < 10 && !target.unit.empty() ? 2 : 0;
    PrintColumns(what, measured, fmt::format("{:.{}f} {}", result, decimals, target.unit),
                 fmt::format("{} {} {}", kBoundNames[static_cast<int>(target.bound)], target.limit, target.unit),
                 target.IsMetBy(result) ? "met" : "MISSED");
}

void PrintRatio(std::string_view what, double time, double baseline, double limit) {
    PrintRow(what, fmt::format("{:.2f} ms / {:.2f} ms", 1000 * time, 1000 * baseline), time / baseline,
             {Target::Bound::AtMost, limit, "x"});
}
