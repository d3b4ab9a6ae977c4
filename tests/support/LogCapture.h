#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

/// Collects the log for as long as it lives, and fails the test for every error that the test has not taken.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Every line so far, of every level.
    std::vector<std::string> lines() const;
    /// The lines that contain `text`.
    std::vector<std::string> linesWith(std::string_view text) const;
    bool contains(std::string_view text) const { return !linesWith(text).empty(); }
    /// Forgets the lines, but not the errors among them.
    void clear();

    /// The errors so far, which thereby count as expected.
    std::vector<std::string> takeErrors();

private:
    engine::LogSink m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_errors;
};
