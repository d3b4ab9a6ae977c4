#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

/// Enough for the forms of a few access tokens besides those in use.
constexpr std::size_t kMostSecrets = 64;

struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
    /// Each secret in use, with how many hold it.
    std::map<std::string, int> inUse;
    /// What was in use before, or given alone: the oldest first.
    std::vector<std::string> kept;
    std::uint64_t clearings = 0;
    /// All of them; null when there are none.
    std::shared_ptr<const SecretTexts> texts;
};

void findAnew(LogState& state) {
    std::vector<std::string> all;
    for (const auto& [secret, holders] : state.inUse) {
        all.push_back(secret);
    }
    all.insert(all.end(), state.kept.begin(), state.kept.end());
    state.texts = all.empty() ? nullptr : std::make_shared<const SecretTexts>(all);
}

void keepSecret(LogState& state, std::string secret) {
    if (secret.empty() || state.inUse.contains(secret)) return;
    std::erase(state.kept, secret);
    if (state.kept.size() == kMostSecrets) state.kept.erase(state.kept.begin());
    state.kept.push_back(std::move(secret));
}

/// The secrets with the forms in which the log's escape writes them, each once.
std::vector<std::string> withEscapedForms(std::span<const std::string> secrets) {
    std::vector<std::string> forms;
    for (const std::string& secret : secrets) {
        for (std::string form : {secret, escapeForLog(secret, std::string::npos)}) {
            if (!form.empty() && std::ranges::find(forms, form) == forms.end()) forms.push_back(std::move(form));
        }
    }
    return forms;
}

/// The line as masked, cut back to its own length between two characters when a mask has made it longer.
std::string hideSecretsIn(const SecretTexts& texts, std::string_view line) {
    std::vector<SecretSearch> searches{texts.searchIn(line)};
    std::string masked = hideSecrets(line, searches);
    if (masked.size() > line.size()) {
        std::size_t end = line.size();
        for (int back = 0; back < 3 && end > 0 && isUtf8Continuation(masked[end]); ++back) {
            --end;
        }
        masked.resize(end);
    }
    return masked;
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
    const std::string given(secret);
    for (std::string& form : withEscapedForms({&given, 1})) {
        keepSecret(state, std::move(form));
    }
    findAnew(state);
}

LogSecretsInUse::LogSecretsInUse(std::span<const std::string> secrets) : m_secrets(withEscapedForms(secrets)) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    m_clearing = state.clearings;
    bool isNew = false;
    for (const std::string& secret : m_secrets) {
        if (state.inUse[secret]++ > 0) continue;
        std::erase(state.kept, secret);
        isNew = true;
    }
    if (isNew) findAnew(state);
}

LogSecretsInUse::LogSecretsInUse(LogSecretsInUse&& other) noexcept
    : m_secrets(std::exchange(other.m_secrets, {})), m_clearing(other.m_clearing) {}

LogSecretsInUse& LogSecretsInUse::operator=(LogSecretsInUse&& other) noexcept {
    if (this != &other) {
        letGo();
        m_secrets = std::exchange(other.m_secrets, {});
        m_clearing = other.m_clearing;
    }
    return *this;
}

LogSecretsInUse::~LogSecretsInUse() {
    letGo();
}

void LogSecretsInUse::letGo() {
    if (m_secrets.empty()) return;
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    if (m_clearing != state.clearings) return;
    bool isLetGo = false;
    for (std::string& secret : std::exchange(m_secrets, {})) {
        const auto held = state.inUse.find(secret);
        if (held == state.inUse.end() || --held->second > 0) continue;
        state.inUse.erase(held);
        keepSecret(state, std::move(secret));
        isLetGo = true;
    }
    if (isLetGo) findAnew(state);
}

void clearLogSecrets() {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    state.inUse.clear();
    state.kept.clear();
    ++state.clearings;
    state.texts = nullptr;
}

std::shared_ptr<const SecretTexts> logSecretTexts() {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    return state.texts;
}

void writeLog(LogLevel level, std::string_view line) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    const std::string masked = state.texts ? hideSecretsIn(*state.texts, line) : std::string();
    if (state.texts) line = masked;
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
