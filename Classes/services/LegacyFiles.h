#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

/// The earlier game's databases as the import reads them: private copies, each with the rollback journal or the
/// write-ahead log that a write cut short may have left beside it, so that SQLite can undo or finish that write without
/// a byte of the originals changing. The copies are made in a folder of their own inside the game's data folder, which
/// the game can always write, and go with this object. It also bounds what the import, which reads outside input, may
/// cost: the bytes copied, the length of a value, and the time that all the reading takes together.
class LegacyFiles {
public:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;

    /// A connection to a copy, or SQLite's result code for the failed open.
    struct Connection {
        Database database;
        int code = 0;
    };

    /// All the reading together, so that a damaged file holds up the start for no longer than this.
    static constexpr std::chrono::steady_clock::duration kTimeLimit = std::chrono::seconds(2);
    /// The copies go into `dataFolder`; with none, no file can be read.
    explicit LegacyFiles(std::filesystem::path dataFolder, std::chrono::steady_clock::duration timeLimit = kTimeLimit);
    LegacyFiles(const LegacyFiles&) = delete;
    LegacyFiles& operator=(const LegacyFiles&) = delete;
    ~LegacyFiles();

    /// Opens the copy of `original`, which the first call makes.
    Connection Open(const std::string& original);

    /// Whether a copy could not be made or read for a reason of this device rather than of the file: no folder for it,
    /// a full disk, a read or a write that failed, no descriptor or memory to spare. Then what was read is not the
    /// whole of the earlier game's saves.
    bool HasFailedOnThisDevice() const { return m_bFailedOnThisDevice; }

    /// Takes SQLite's result `code` for a copy that is there, and says whether it is this device's fault: a full disk
    /// (SQLITE_FULL), a read or a write that failed (SQLITE_IOERR and its kinds), too little memory (SQLITE_NOMEM), or
    /// a file that cannot be opened (SQLITE_CANTOPEN), the copy itself or the log, index or journal that SQLite keeps
    /// beside it. SQLite writes there too, to build a log's index or to roll a journal back. Anything else is the
    /// file's fault. A damaged file whose fault only looks like this device's is read again at the next start, at no
    /// more cost than this time.
    bool NoteFailure(int code);

private:
    const std::filesystem::path& CopyOf(const std::string& original);
    std::filesystem::path Copy(const std::string& original, const std::string& name);
    /// Takes the name of a super-journal out of the copy's journal, or the journal itself once that transaction has
    /// committed, as SQLite would read them. False when the copy cannot be changed.
    bool SettleSuperJournal(const std::string& original, const std::filesystem::path& journal);
    bool MakeFolder();
    void Bound(sqlite3& database);

    std::filesystem::path m_oDataFolder;
    /// Made with the first copy.
    std::filesystem::path m_oFolder;
    /// Each original's copy, or an empty path when it has none.
    std::map<std::string, std::filesystem::path> m_oCopies;
    std::chrono::steady_clock::time_point m_oDeadline;
    bool m_bFailedOnThisDevice = false;
};
