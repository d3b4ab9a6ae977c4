#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/AddressPasswords.h"
#include "engine/core/Immortal.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

/// Enough for a few access tokens besides those in use, each with all its forms.
constexpr std::size_t kMostKeptGroups = 64;
/// Dozens of real tokens take far less, and whatever else comes, the search built from them, at 16 bytes a byte, stays
/// within 4 MB. The most recent group is kept whole even when it alone is larger.
constexpr std::size_t kMostKeptBytes = 256 * 1024;

/// Secrets given together, as a secret with its forms: they are kept and let go together, so that none of its forms
/// shows while another is still hidden.
using SecretGroup = std::vector<std::string>;

struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
    /// Each secret in use, with how many hold it.
    std::map<std::string, int> inUse;
    /// What was in use before, or given alone, as it was given: the oldest first.
    std::deque<SecretGroup> kept;
    std::size_t keptBytes = 0;
    std::uint64_t clearings = 0;
    /// All of them; null when there are none.
    std::shared_ptr<const SecretTexts> texts;
};

void findAnew(LogState& state) {
    std::vector<std::string> all;
    for (const auto& [secret, holders] : state.inUse) {
        all.push_back(secret);
    }
    for (const SecretGroup& group : state.kept) {
        all.insert(all.end(), group.begin(), group.end());
    }
    state.texts = all.empty() ? nullptr : std::make_shared<const SecretTexts>(all);
}

/// Takes a secret out of the group that keeps it, so that it counts where it is given again.
void forgetKept(LogState& state, const std::string& secret) {
    for (auto group = state.kept.begin(); group != state.kept.end(); ++group) {
        if (std::erase(*group, secret) == 0) continue;
        state.keptBytes -= secret.size();
        if (group->empty()) state.kept.erase(group);
        return;
    }
}

void letGoOfOldest(LogState& state) {
    for (const std::string& secret : state.kept.front()) {
        state.keptBytes -= secret.size();
    }
    state.kept.pop_front();
}

/// Keeps the secrets as the most recent group, but for those in use, and lets go of the oldest groups beyond the
/// bounds.
void keepSecrets(LogState& state, SecretGroup group) {
    std::erase_if(group, [&](const std::string& secret) { return secret.empty() || state.inUse.contains(secret); });
    if (group.empty()) return;
    for (const std::string& secret : group) {
        forgetKept(state, secret);
        state.keptBytes += secret.size();
    }
    state.kept.push_back(std::move(group));
    while (state.kept.size() > kMostKeptGroups || (state.kept.size() > 1 && state.keptBytes > kMostKeptBytes)) {
        letGoOfOldest(state);
    }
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

/// The line with the secrets kept out (when there are any) and the password of every address hidden, cut back to its
/// own length between two characters when a mask has made it longer.
std::string hideSecretsIn(const SecretTexts* texts, std::string_view line) {
    std::vector<SecretSearch> searches = addressPasswordsIn(line);
    if (texts) searches.push_back(texts->searchIn(line));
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
    keepSecrets(state, withEscapedForms({&given, 1}));
    findAnew(state);
}

LogSecretsInUse::LogSecretsInUse(std::span<const std::string> secrets) : m_secrets(withEscapedForms(secrets)) {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    m_clearing = state.clearings;
    bool isNew = false;
    for (const std::string& secret : m_secrets) {
        if (state.inUse[secret]++ > 0) continue;
        forgetKept(state, secret);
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

bool LogSecretsInUse::isHolding() const {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    return m_clearing == state.clearings;
}

void LogSecretsInUse::letGo() {
    if (m_secrets.empty()) return;
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    if (m_clearing != state.clearings) return;
    SecretGroup letGo;
    for (std::string& secret : std::exchange(m_secrets, {})) {
        const auto held = state.inUse.find(secret);
        if (held == state.inUse.end() || --held->second > 0) continue;
        state.inUse.erase(held);
        letGo.push_back(std::move(secret));
    }
    if (letGo.empty()) return;
    keepSecrets(state, std::move(letGo));
    findAnew(state);
}

void clearLogSecrets() {
    LogState& state = immortal<LogState>();
    const std::scoped_lock lock(state.mutex);
    state.inUse.clear();
    state.kept.clear();
    state.keptBytes = 0;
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
    const std::string masked = hideSecretsIn(state.texts.get(), line);
    if (state.sink) return state.sink(level, masked);
    printLogLine(level, masked);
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
