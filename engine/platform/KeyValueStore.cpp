/*
 * Answers reads from a map in memory and mirrors changes to a StoreFile while one is held. set()
 * updates m_values and queues the change in m_uncommitted, which flush() writes as one batch.
 * Without a file nothing is queued, so flush() returns before it touches the null m_file. open()
 * begins with close(), so writes still pending for the previous file are tried before it is let
 * go.
 */
#include "engine/platform/KeyValueStore.h"

#include <limits>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/platform/StoreFile.h"

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    return immortal<KeyValueStore>();
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
}

void KeyValueStore::open(const std::filesystem::path& file) {
    close();
    try {
        m_file = std::make_unique<StoreFile>(file);
        m_values = m_file->load();
        // With the file in use elsewhere, the values just loaded are kept, but the reset below
        // drops the file, so later changes stay in memory.
        if (!m_file->isInUseElsewhere()) return;
        logWarning("{} is in use by another copy of the game. This one's progress will not be saved.",
                   escapeForLog(file.string()));
    } catch (const StoreFile::Error& error) {
        logWarning("{} cannot be opened ({}). Progress will not be saved.", escapeForLog(file.string()),
                   escapeForLog(error.what()));
    }
    m_file.reset();
}

void KeyValueStore::close() {
    // Writes that failed earlier get a last try here, even if nothing new was set since.
    m_hasNewWrites = !m_uncommitted.empty();
    flush();
    m_file.reset();
    m_values.clear();
    m_uncommitted.clear();
    m_writeFailed = false;
}

std::filesystem::path KeyValueStore::getFolder() const {
    if (!m_file) return {};
    // A bare file name is in the working folder.
    std::error_code ignored;
    return std::filesystem::absolute(m_file->getPath(), ignored).parent_path();
}

void KeyValueStore::flush() {
    // Writes that failed wait for the next new one, so that a full disk is not tried in every frame.
    if (!std::exchange(m_hasNewWrites, false)) return;
    try {
        // When this throws, the batch stays whole, and the next set() that changes something has
        // it retried along with the new value.
        m_file->write(m_uncommitted);
        m_uncommitted.clear();
        m_writeFailed = false;
    } catch (const StoreFile::Error& error) {
        // One warning covers a run of failures; a write that succeeds arms it again.
        if (std::exchange(m_writeFailed, true)) return;
        logWarning("{} cannot be written ({}). Progress is not being saved.", escapeForLog(m_file->getPath().string()),
                   escapeForLog(error.what()));
    }
}

const KeyValueStore::Value* KeyValueStore::find(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? nullptr : &entry->second;
}

std::optional<double> KeyValueStore::findNumber(std::string_view key) const {
    const Value* value = find(key);
    // get_if gives null for a null pointer, so a missing key falls through to nullopt, just as a
    // string does.
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    if (const auto* whole = std::get_if<int>(value)) return *whole;
    if (const auto* real = std::get_if<double>(value)) return *real;
    return std::nullopt;
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    return getDouble(key, fallback) != 0;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const double number = getDouble(key, fallback);
    // NaN fails both comparisons and 3e9 the second, so they give the fallback; 2.9 passes and is
    // cut to 2.
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    return static_cast<float>(getDouble(key, fallback));
}

double KeyValueStore::getDouble(std::string_view key, double fallback) const {
    return findNumber(key).value_or(fallback);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* text = std::get_if<std::string>(find(key));
    return text ? *text : std::string(fallback);
}

void KeyValueStore::set(std::string_view key, Value value) {
    // Equality covers the type too: int 1 over true is a change and gets stored.
    if (const Value* held = find(key); held && *held == value) return;
    if (m_file) {
        m_uncommitted.insert_or_assign(std::string(key), value);
        m_hasNewWrites = true;
    }
    m_values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace engine
