/*
 * Puts its own sink in place of the log's and copies every line into memory, with errors also in a
 * second list that decides whether the test fails. A mutex guards both lists, so other threads may
 * log while the test reads.
 */
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;

LogCapture::LogCapture() {
    m_previous = setLogSink([this](LogLevel level, std::string_view line) {
        const std::scoped_lock lock(m_mutex);
        m_lines.emplace_back(line);
        if (level == LogLevel::Error) m_errors.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    // The sink points to this object, so the previous one must be back before the members are
    // destroyed.
    setLogSink(std::move(m_previous));
    for (const std::string& error : m_errors) {
        ADD_FAILURE() << "Unexpected error in the log: " << error;
    }
}

std::vector<std::string> LogCapture::lines() const {
    const std::scoped_lock lock(m_mutex);
    return m_lines;
}

// Filters a copy, so the lock is held only while copying and not during the search.
std::vector<std::string> LogCapture::linesWith(std::string_view text) const {
    std::vector<std::string> matching = lines();
    std::erase_if(matching, [&](const std::string& line) { return line.find(text) == std::string::npos; });
    return matching;
}

void LogCapture::clear() {
    const std::scoped_lock lock(m_mutex);
    m_lines.clear();
}

std::vector<std::string> LogCapture::takeErrors() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_errors, {});
}
