#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"

namespace engine {
namespace {

/// Enough for the forms of a few access tokens.
constexpr std::size_t kMostSecrets = 64;

struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
    /// The oldest first.
    std::vector<std::string> secrets;
};

void keepSecret(LogState& state, std::string secret) {
    if (secret.empty() || std::ranges::find(state.secrets, secret) != state.secrets.end()) return;
    if (state.secrets.size() == kMostSecrets) state.secrets.erase(state.secrets.begin());
    state.secrets.push_back(std::move(secret));
}

}  // namespace

LogSink setLogSink(LogSink sink) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    return std::exchange(state.sink, std::move(sink));
}

void addLogSecret(std::string_view secret) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    keepSecret(state, std::string(secret));
    keepSecret(state, escapeForLog(secret, std::string::npos));
}

void clearLogSecrets() {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    state.secrets.clear();
}

std::vector<std::string> logSecrets() {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    return state.secrets;
}

void writeLog(LogLevel level, std::string_view line) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    const std::string masked = state.secrets.empty() ? std::string() : hideOccurrences(line, state.secrets);
    if (!state.secrets.empty()) line = masked;
    if (state.sink) return state.sink(level, line);
    printLogLine(level, line);
}

void printLogLine(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

bool verify(bool condition, std::string_view message, std::source_location where) {
    if (!condition) {
        logError("Assert failed: {} in {} ({}:{})", message, where.function_name(), where.file_name(), where.line());
    }
    return condition;
}

}  // namespace engine
