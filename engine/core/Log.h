#pragma once

#include <fmt/core.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

// The platform log. It may be written from any thread.
namespace engine {

enum class LogLevel {
    Info,
    /// Trouble with the outside world that the game plays through: no audio device, a store that cannot be written.
    Warning,
    /// A fault of the game or its assets: a failed assertion, a missing picture. The driver and the tests fail on it.
    Error,
};

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

/// Sends every later line to `sink`, or to standard error when it is empty. Returns the sink that it replaces.
LogSink setLogSink(LogSink sink);

void writeLog(LogLevel level, std::string_view line);

/// Keeps a secret out of every later line of the log, whoever writes it: as it is given and as the log's escape would
/// write it, each is shown as "***". The most recent few are kept.
void addLogSecret(std::string_view secret);
/// Lets the log show again what it was told to keep out.
void clearLogSecrets();
/// What the log keeps out, in both forms.
std::vector<std::string> logSecrets();

/// What happens to a line when there is no sink.
void printLogLine(LogLevel level, std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// An assertion that does not stop the game: when `condition` is false it logs the message with the caller's function,
/// file and line as an error. Returns the condition, so that the caller can back out.
bool verify(bool condition, std::string_view message, std::source_location where = std::source_location::current());

}  // namespace engine
