#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The SQLite database behind the key-value store. Failures are thrown as StoreFile::Error.
///
/// A game reads its saves once and then writes only what it changes, so two games writing one file would mix their
/// states. The first to open the file is therefore its only writer.
class StoreFile {
public:
    using Error = std::runtime_error;

    explicit StoreFile(std::filesystem::path path);
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    const std::filesystem::path& getPath() const { return m_path; }
    /// Whether another process was here first, which leaves this one only reading.
    bool isInUseElsewhere() const { return m_inUseElsewhere; }

    /// Opens or makes the database and reads all of it. A damaged one is set aside, and an empty one takes its place.
    KeyValueStore::Values load();
    /// Writes all of the values or none.
    void write(const KeyValueStore::Values& values);

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    KeyValueStore::Values connectAndRead();
    void setAside(std::string_view reason);
    Statement prepare(const char* sql);
    bool step(const Statement& statement);
    void execute(const char* sql);
    void check(int result);

    std::filesystem::path m_path;
    int m_lockDescriptor = -1;
    bool m_inUseElsewhere = false;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

}  // namespace engine
