/*
 * Keeps key-value pairs in one SQLite table and lets a single process write it, by means of a lock
 * file beside the database. The constructor settles who holds the lock, load() then opens the
 * database in the matching mode, and write() needs the connection that load() left in m_database.
 * SQLite results pass through check(), which sorts them into Damage and other errors. Only Damage
 * during load() makes the file be renamed and replaced; any other error leaves it where it is.
 */
#include "engine/platform/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

namespace engine {
namespace {

using Value = KeyValueStore::Value;

constexpr int kBusyTimeoutMs = 1000;
constexpr mode_t kLockFileMode = 0600;

/// What the "type" column holds: the index of the value's alternative.
enum class StoredType { Bool = 0, Int = 1, Double = 2, String = 3 };

/// The file can be read, but does not hold a sound store.
struct Damage : StoreFile::Error {
    using StoreFile::Error::Error;
};

std::string readText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The text must be fetched before its length, since fetching may convert the value. The
    // explicit length keeps zero bytes inside a string, and SQL NULL reads as an empty one.
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

Value readValue(sqlite3_stmt* row, int typeColumn, int valueColumn) {
    switch (static_cast<StoredType>(sqlite3_column_int(row, typeColumn))) {
        case StoredType::Bool:
            return sqlite3_column_int(row, valueColumn) != 0;
        case StoredType::Int:
            return sqlite3_column_int(row, valueColumn);
        case StoredType::Double:
            return sqlite3_column_double(row, valueColumn);
        case StoredType::String:
            return readText(row, valueColumn);
    }
    // One row with a type such as 7 counts as damage to the whole file.
    throw Damage("a value of unknown type");
}

// Bools land here as well, because bool to int is a promotion and wins over the conversion to
// double.
int bindParameter(sqlite3_stmt* statement, int index, int value) {
    return sqlite3_bind_int(statement, index, value);
}

int bindParameter(sqlite3_stmt* statement, int index, double value) {
    return sqlite3_bind_double(statement, index, value);
}

int bindParameter(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC means that SQLite does not copy the text, so the string must outlive the step;
    // write() binds straight from its map.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path path) : m_path(std::move(path)), m_database(nullptr, sqlite3_close) {
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path());
    // The system drops the lock when the process ends, however it ends.
    m_lockDescriptor = ::open((m_path.string() + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kLockFileMode);
    // Only EWOULDBLOCK means another holder. If the lock file cannot be opened, or locking fails
    // for another reason, this process goes on as the writer.
    m_inUseElsewhere = m_lockDescriptor >= 0 && flock(m_lockDescriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

StoreFile::~StoreFile() {
    // The database closes before the lock goes, so that the next process does not start writing
    // while this one is still finishing.
    m_database.reset();
    if (m_lockDescriptor >= 0) ::close(m_lockDescriptor);
}

KeyValueStore::Values StoreFile::load() {
    try {
        return connectAndRead();
    } catch (const Damage& damage) {
        // A reader must not rename a file that another process is writing.
        if (m_inUseElsewhere) throw;
        setAside(damage.what());
        return connectAndRead();
    }
}

KeyValueStore::Values StoreFile::connectAndRead() {
    sqlite3* database = nullptr;
    const int access = m_inUseElsewhere ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened = sqlite3_open_v2(m_path.c_str(), &database, access, nullptr);
    // SQLite hands out a connection even when opening fails. Owning it first gets it closed, and
    // lets check() read its message.
    m_database.reset(database);
    check(opened);
    sqlite3_busy_timeout(database, kBusyTimeoutMs);

    // The statement ends with this if, since SQLite will not switch to WAL while another read is
    // in progress.
    if (const Statement soundness = prepare("PRAGMA quick_check");
        !step(soundness) || readText(soundness.get(), 0) != "ok") {
        throw Damage("its structure is broken");
    }
    // This also skips a file without write permission, which SQLite opens read-only although
    // writing was asked for.
    if (!sqlite3_db_readonly(database, "main")) {
        execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
            "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID");
    }

    KeyValueStore::Values values;
    const Statement rows = prepare("SELECT key, type, value FROM store");
    while (step(rows)) {
        values.emplace(readText(rows.get(), 0), readValue(rows.get(), 1, 2));
    }
    return values;
}

void StoreFile::setAside(std::string_view reason) {
    // Closing would otherwise write the journal into the damaged file.
    sqlite3_db_config(m_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_database.reset();

    const std::string name = m_path.string();
    std::string newName;
    // If ".damaged-1" is taken, the next try is ".damaged-2", so an earlier copy is not
    // overwritten.
    for (int number = 1; newName.empty() || std::filesystem::exists(newName); ++number) {
        newName = fmt::format("{}.damaged-{}", name, number);
    }
    // The main file goes last. A stop halfway then cannot leave an old "-wal" beside a newly made
    // database.
    for (const char* suffix : {"-shm", "-wal", ""}) {
        if (std::filesystem::exists(name + suffix)) std::filesystem::rename(name + suffix, newName + suffix);
    }
    logWarning("{} is damaged ({}). It is kept as {}, and the game starts afresh.", escapeForLog(name),
               escapeForLog(reason), escapeForLog(newName));
}

void StoreFile::write(const KeyValueStore::Values& values) {
    // This takes the write lock at once, waiting up to kBusyTimeoutMs. It stands outside the try
    // because a failure here leaves no transaction to roll back.
    execute("BEGIN IMMEDIATE");
    try {
        const Statement insert = prepare("INSERT OR REPLACE INTO store (key, type, value) VALUES (?, ?, ?)");
        for (const auto& [key, value] : values) {
            check(bindParameter(insert.get(), 1, key));
            // The index is what readValue() decodes, so true is stored as type 0 with value 1, and
            // int 1 as type 1 with value 1. Reordering the alternatives of Value would misread
            // existing files.
            check(bindParameter(insert.get(), 2, static_cast<int>(value.index())));
            check(std::visit([&](const auto& held) { return bindParameter(insert.get(), 3, held); }, value));
            step(insert);
            sqlite3_reset(insert.get());
        }
        execute("COMMIT");
    } catch (const Error&) {
        // Called directly, not through execute(), so that a failing rollback does not replace the
        // error being rethrown.
        sqlite3_exec(m_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

StoreFile::Statement StoreFile::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // On failure SQLite leaves the statement null, so throwing here leaks nothing.
    check(sqlite3_prepare_v2(m_database.get(), sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

bool StoreFile::step(const Statement& statement) {
    const int result = sqlite3_step(statement.get());
    check(result);
    return result == SQLITE_ROW;
}

void StoreFile::execute(const char* sql) {
    check(sqlite3_exec(m_database.get(), sql, nullptr, nullptr, nullptr));
}

void StoreFile::check(int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    const char* message = sqlite3_errmsg(m_database.get());
    // Our statements are fixed, so a plain SQLITE_ERROR means that the table is not what they expect.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) throw Damage(message);
    throw Error(message);
}

}  // namespace engine
