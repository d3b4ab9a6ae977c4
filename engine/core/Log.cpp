#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/Immortal.h"

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
};

}  // namespace

LogSink setLogSink(LogSink sink) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    return std::exchange(state.sink, std::move(sink));
}

void writeLog(LogLevel level, std::string_view line) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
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
