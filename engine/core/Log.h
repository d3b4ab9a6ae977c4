#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The platform log. It may be written from any thread.
namespace engine {

class SecretTexts;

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

/// Sends the line on with every secret hidden (those that it has been told to keep out, and the password of every
/// address, in each form of `addressPasswordsIn`), and no longer than it came: should a mask be longer than the secret
/// it hides, the end of the line gives way, between two characters, so that a line that was cut to its length stays so.
void writeLog(LogLevel level, std::string_view line);

/// Keeps a secret out of every later line of the log, whoever writes it: as it is given and as the log's escape would
/// write it, each is shown as "***". Secrets given together, as a secret with its forms, are kept and let go together:
/// the 64 groups given most recently are kept, within 256 KB besides the most recent, one given again counting as new.
void addLogSecret(std::string_view secret);

/// Keeps secrets out of every line of the log for as long as it lives, however many others come meanwhile, as the forms
/// of an access token are while the game holds it or a request carries it. Then those that nothing else holds are kept
/// together, as one group of `addLogSecret`.
class LogSecretsInUse {
public:
    LogSecretsInUse() = default;
    explicit LogSecretsInUse(std::span<const std::string> secrets);
    LogSecretsInUse(LogSecretsInUse&& other) noexcept;
    LogSecretsInUse& operator=(LogSecretsInUse&& other) noexcept;
    ~LogSecretsInUse();

    /// Whether it still keeps its secrets out: it does unless the log has been told to show them again since.
    bool isHolding() const;

private:
    void letGo();

    /// Each as given and as escaped.
    std::vector<std::string> m_secrets;
    /// Which clearing of the secrets it came after: one made before the last clearing holds nothing.
    std::uint64_t m_clearing = 0;
};

/// Lets the log show again what it was told to keep out, those in use too.
void clearLogSecrets();
/// What the log keeps out, in both forms, to be searched for all at once; null when there is nothing.
std::shared_ptr<const SecretTexts> logSecretTexts();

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
