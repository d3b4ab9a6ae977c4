#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoreFile;

/// The game's saved state: typed values by key. It lives in memory, and once opened on a file its writes are committed
/// there in transactions, so that a kill leaves the old state or the new and never a mix.
class KeyValueStore {
public:
    using Value = std::variant<bool, int, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static KeyValueStore& instance();
    KeyValueStore();
    ~KeyValueStore();

    /// Replaces the values by those of `file`, which is made if need be. A damaged file is set aside under another
    /// name. When the file cannot be used, this says so and the store goes on in memory.
    void open(const std::filesystem::path& file);
    /// Commits, lets go of the file and forgets every value.
    void close();
    /// The folder of the file that the store commits to, where the game may keep files of its own; empty while the
    /// store lives in memory only.
    std::filesystem::path getFolder() const;

    /// A key that is missing gives the fallback. Numbers and bools convert to each other, but not to or from strings.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// The value as it was stored, or null.
    const Value* find(std::string_view key) const;

    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, double{value}); }
    void setDouble(std::string_view key, double value) { set(key, value); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }

    /// Commits the writes made since the last commit, as one transaction. The end of every frame does so too.
    void flush();

private:
    void set(std::string_view key, Value value);
    std::optional<double> findNumber(std::string_view key) const;

    Values m_values;
    Values m_uncommitted;
    std::unique_ptr<StoreFile> m_file;
    bool m_hasNewWrites = false;
    bool m_writeFailed = false;
};

}  // namespace engine
