#pragma once

#include <chrono>
#include <string_view>
#include <vector>

/// The seconds that `work` takes.
double TimeOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The sample that `percent` of them do not exceed. Throws std::runtime_error when there are none.
double Percentile(std::vector<double> samples, int percent);
double Median(std::vector<double> samples);

struct Target {
    enum class Bound { AtMost, Under, AtLeast };

    Bound bound;
    double limit;
    std::string_view unit;

    bool IsMetBy(double value) const;
};

void PrintHeadings();
/// Prints one row of the table: what was `measured`, and the `result` that is held against the target.
void PrintRow(std::string_view what, std::string_view measured, double result, Target target);
/// A row whose result is the ratio of two times, given in seconds.
void PrintRatio(std::string_view what, double time, double baseline, double limit);
