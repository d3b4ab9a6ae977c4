#include "services/LegacyFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The virtual machine's steps between two looks at the clock.
constexpr int kStepsBetweenLooks = 1000;
/// A database with its journal or its log. The earlier game's are a few kilobytes; even a table of a million bubbles
/// fits.
constexpr std::uintmax_t kMaxDatabaseBytes = 32 << 20;
/// The longest value, or row, that is read. The earlier game kept numbers and short words.
constexpr int kMaxValueBytes = 1 << 20;
constexpr std::size_t kCopyChunkBytes = 64 << 10;

/// What a write cut short may leave beside a database: its rollback journal, or its write-ahead log. The log's index is
/// not taken: SQLite builds it again from the log, which a stale or forged one could only mislead.
constexpr std::array kCompanionEndings = {"-journal", "-wal"};
/// The folders of the copies are made with this name and six letters more. One left by a kill goes at the next import.
constexpr std::string_view kFolderPrefix = "legacy-copies-";

// A rollback journal of a transaction over several databases ends with the name of that transaction's super-journal,
// then the name's length and its checksum as 32-bit big-endian numbers, and this magic. SQLite reads the name as
// follows, and would remove that file, wherever it is, once it has rolled the journal back.
constexpr std::string_view kJournalMagic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
constexpr std::size_t kJournalEndingBytes = 4 + 4 + kJournalMagic.size();
/// SQLite's longest path: it reads no longer name.
constexpr std::uint32_t kMostSuperJournalNameBytes = 512;

/// An open file, closed with this object.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_nDescriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_nDescriptor(std::exchange(other.m_nDescriptor, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (m_nDescriptor >= 0) close(m_nDescriptor);
    }

    int Get() const { return m_nDescriptor; }
    bool IsOpen() const { return m_nDescriptor >= 0; }

private:
    int m_nDescriptor;
};

/// Unreadable is a fault of the original. NotRead and NotWritten are this device's, which a later start may not meet:
/// it had no descriptor, memory or room to spare, or its disk failed.
enum class Copied { Whole, Absent, NotAFile, TooLarge, Unreadable, NotRead, NotWritten };

/// The causes of a failed `open`, `stat` or `read` that are this device's rather than the file's.
constexpr std::array kFaultsOfThisDevice = {EMFILE, ENFILE, ENOMEM, ENOSPC, EIO};

/// What a failed `open`, `stat` or `read` of the original says, from its `errno`.
Copied ReadFailure(int cause) {
    return std::ranges::find(kFaultsOfThisDevice, cause) != kFaultsOfThisDevice.end() ? Copied::NotRead
                                                                                      : Copied::Unreadable;
}

bool IsOfThisDevice(Copied outcome) {
    return outcome == Copied::NotRead || outcome == Copied::NotWritten;
}

struct OpenedFile {
    /// Whole when the file is open.
    Copied outcome;
    Descriptor file;
    std::uintmax_t size = 0;
};

/// Opens `path` for reading only when it is a regular file. A FIFO, a device or a folder, or a link to one, is never
/// waited on or read: the path is looked at first, so that nothing else is opened, and the open file is looked at
/// again, as the path may have changed in between.
OpenedFile OpenRegularFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {errno == ENOENT ? Copied::Absent : ReadFailure(errno), Descriptor()};
    if (!S_ISREG(status.st_mode)) return {Copied::NotAFile, Descriptor()};
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0) return {ReadFailure(errno), Descriptor()};
    if (!S_ISREG(status.st_mode)) return {Copied::NotAFile, Descriptor()};
    return {Copied::Whole, std::move(file), static_cast<std::uintmax_t>(status.st_size)};
}

bool WriteAll(int file, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(file, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

/// Copies the open file to the new file `to`, and charges `budget` for its bytes.
Copied CopyBytes(const OpenedFile& source, const fs::path& to, std::uintmax_t& budget) {
    if (source.size > budget) return Copied::TooLarge;
    const Descriptor target(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!target.IsOpen()) return Copied::NotWritten;

    std::vector<char> chunk(kCopyChunkBytes);
    for (;;) {
        const ssize_t count = read(source.file.Get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return ReadFailure(errno);
        if (count == 0) return Copied::Whole;
        // The file may grow while it is copied, so the bytes are counted as they come.
        if (static_cast<std::uintmax_t>(count) > budget) return Copied::TooLarge;
        budget -= static_cast<std::uintmax_t>(count);
        if (!WriteAll(target.Get(), chunk.data(), static_cast<std::size_t>(count))) return Copied::NotWritten;
    }
}

std::uint32_t ReadBigEndian(std::string_view bytes) {
    std::uint32_t number = 0;
    for (const char byte : bytes.substr(0, 4)) {
        number = number << 8 | static_cast<unsigned char>(byte);
    }
    return number;
}

/// The super-journal that a rollback journal names, and where in the journal the name starts.
struct SuperJournal {
    std::string name;
    std::uintmax_t start = 0;
};

/// What the end of a copied rollback journal says.
struct JournalEnding {
    /// False when the copy could not be read, which only this device can bring about: the import has just written it.
    bool isRead = true;
    std::optional<SuperJournal> super;
};

/// Reads the name as SQLite does, and no more than its end: none when the journal does not end as above, when the
/// length is 0 or longer than SQLite takes, or when the checksum does not add up (SQLite then rolls the journal back as
/// one of a single database). The name ends at its first zero byte.
JournalEnding ReadSuperJournal(const fs::path& journal) {
    std::ifstream file(journal, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::streamoff>(file.tellg());
    if (!file) return {false, std::nullopt};
    if (size < static_cast<std::streamoff>(kJournalEndingBytes)) return {};
    std::string ending(kJournalEndingBytes, '\0');
    file.seekg(size - static_cast<std::streamoff>(ending.size()));
    file.read(ending.data(), static_cast<std::streamsize>(ending.size()));
    if (!file) return {false, std::nullopt};
    if (!std::string_view(ending).ends_with(kJournalMagic)) return {};

    const std::uint32_t length = ReadBigEndian(ending);
    std::uint32_t checksum = ReadBigEndian(std::string_view(ending).substr(4));
    const auto room = static_cast<std::uintmax_t>(size) - kJournalEndingBytes;
    if (length == 0 || length > kMostSuperJournalNameBytes || length > room) return {};
    SuperJournal named{std::string(length, '\0'), room - length};
    file.seekg(static_cast<std::streamoff>(named.start));
    file.read(named.name.data(), length);
    if (!file) return {false, std::nullopt};
    // SQLite sums the bytes as plain chars, so with the sign that they have on this machine.
    for (const char byte : named.name) {
        checksum -= static_cast<std::uint32_t>(byte);
    }
    named.name.resize(std::strlen(named.name.c_str()));
    if (checksum != 0 || named.name.empty()) return {};
    return {true, std::move(named)};
}

/// Whether the super-journal is there, asked as SQLite asks it: an empty file counts as none. The path is only looked
/// at, never opened, so that a FIFO or a device named there is neither waited on nor read.
bool SuperJournalExists(const std::string& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0);
}

/// Says why a file was not taken. An absent file needs no word: the failed open is logged.
void LogRefusal(const std::string& path, Copied outcome, const fs::path& folder) {
    const int cause = errno;
    const std::string shown = escapeForLog(path);
    switch (outcome) {
        case Copied::Whole:
        case Copied::Absent:
            return;
        case Copied::NotAFile:
            logWarning("{} of the earlier game is not a regular file, and is not read", shown);
            return;
        case Copied::TooLarge:
            logWarning("{} of the earlier game, with its journal, is larger than {} bytes, and is not read", shown,
                       kMaxDatabaseBytes);
            return;
        case Copied::Unreadable:
            logWarning("{} of the earlier game cannot be read, and is not imported", shown);
            return;
        case Copied::NotRead:
            logWarning(
                "{} of the earlier game cannot be read on this device now ({}): the import waits for a later start",
                shown, std::strerror(cause));
            return;
        case Copied::NotWritten:
            logWarning("{} of the earlier game cannot be copied into {} ({}): the import waits for a later start",
                       shown, escapeForLog(folder.string()), std::strerror(cause));
            return;
    }
}

/// Removes the folders of copies that a kill during an import has left.
void RemoveStaleFolders(const fs::path& dataFolder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, error)) {
        const bool isStale = entry.path().filename().string().starts_with(kFolderPrefix) &&
                             entry.symlink_status(error).type() == fs::file_type::directory;
        if (isStale) fs::remove_all(entry.path(), error);
    }
}

int PastDeadline(void* deadline) {
    return std::chrono::steady_clock::now() > *static_cast<const std::chrono::steady_clock::time_point*>(deadline);
}

}  // namespace

void LegacyFiles::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

LegacyFiles::LegacyFiles(fs::path dataFolder, std::chrono::steady_clock::duration timeLimit)
    : m_oDataFolder(std::move(dataFolder)), m_oDeadline(std::chrono::steady_clock::now() + timeLimit) {
    if (!m_oDataFolder.empty()) RemoveStaleFolders(m_oDataFolder);
}

LegacyFiles::~LegacyFiles() {
    std::error_code ignored;
    if (!m_oFolder.empty()) fs::remove_all(m_oFolder, ignored);
}

LegacyFiles::Connection LegacyFiles::Open(const std::string& original) {
    const fs::path& copy = CopyOf(original);
    if (copy.empty()) return {nullptr, SQLITE_CANTOPEN};

    // Read and write, for SQLite to undo or finish a write cut short, which it does in the copy only.
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(copy.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    Database database(handle);
    if (code != SQLITE_OK) {
        if (NoteFailure(code)) {
            logWarning("The copy of {} cannot be opened in {} ({}): the import waits for a later start",
                       escapeForLog(original), escapeForLog(m_oFolder.string()), sqlite3_errstr(code));
        }
        return {nullptr, code};
    }
    Bound(*database);
    return {std::move(database), SQLITE_OK};
}

const fs::path& LegacyFiles::CopyOf(const std::string& original) {
    const auto [entry, isNew] = m_oCopies.try_emplace(original);
    if (isNew) entry->second = Copy(original, std::to_string(m_oCopies.size()) + ".db");
    return entry->second;
}

fs::path LegacyFiles::Copy(const std::string& original, const std::string& name) {
    if (m_bFailedOnThisDevice) return {};
    const OpenedFile source = OpenRegularFile(original);
    LogRefusal(original, source.outcome, m_oFolder);
    m_bFailedOnThisDevice = IsOfThisDevice(source.outcome);
    if (source.outcome != Copied::Whole) return {};
    if (m_oFolder.empty() && !MakeFolder()) return {};

    const fs::path copy = m_oFolder / name;
    std::uintmax_t budget = kMaxDatabaseBytes;
    const Copied database = CopyBytes(source, copy, budget);
    LogRefusal(original, database, m_oFolder);
    // A failure that is this device's own ends the copying: what could still be read would not be the whole.
    m_bFailedOnThisDevice = IsOfThisDevice(database);
    if (database != Copied::Whole) return {};

    bool hasJournal = false;
    for (const char* ending : kCompanionEndings) {
        const std::string companion = original + ending;
        const OpenedFile found = OpenRegularFile(companion);
        const Copied copied =
            found.outcome == Copied::Whole ? CopyBytes(found, copy.string() + ending, budget) : found.outcome;
        LogRefusal(companion, copied, m_oFolder);
        m_bFailedOnThisDevice = IsOfThisDevice(copied);
        // A companion that is no file cannot be one that SQLite wrote: the database is read as it stands.
        if (copied == Copied::TooLarge || copied == Copied::Unreadable || m_bFailedOnThisDevice) return {};
        hasJournal = hasJournal || (copied == Copied::Whole && ending == kCompanionEndings[0]);
    }
    if (hasJournal && !SettleSuperJournal(original, copy.string() + kCompanionEndings[0])) return {};
    return copy;
}

bool LegacyFiles::SettleSuperJournal(const std::string& original, const fs::path& journal) {
    const JournalEnding ending = ReadSuperJournal(journal);
    if (!ending.isRead) {
        logWarning("The copy of {}-journal cannot be read in {}: the import waits for a later start",
                   escapeForLog(original), escapeForLog(m_oFolder.string()));
        m_bFailedOnThisDevice = true;
        return false;
    }
    const std::optional<SuperJournal>& super = ending.super;
    if (!super) return true;
    // The transaction committed when its super-journal was removed, and SQLite then leaves this journal alone.
    // Otherwise SQLite rolls the journal back and then removes the super-journal, wherever it is: without the name, the
    // copy is rolled back all the same, and nothing else is touched.
    const bool committed = !SuperJournalExists(super->name);
    std::error_code error;
    if (committed) {
        fs::remove(journal, error);
    } else {
        fs::resize_file(journal, super->start, error);
    }
    if (error) {
        logWarning("{} cannot be changed in {} ({}): the import waits for a later start", journal.filename().string(),
                   escapeForLog(m_oFolder.string()), error.message());
        m_bFailedOnThisDevice = true;
        return false;
    }
    log("{}-journal of the earlier game is of a transaction over several databases, which {}: {}",
        escapeForLog(original), committed ? "was committed" : "is undone", escapeForLog(super->name));
    return true;
}

bool LegacyFiles::MakeFolder() {
    std::string pattern = (m_oDataFolder / kFolderPrefix).string() + "XXXXXX";
    if (!m_oDataFolder.empty() && mkdtemp(pattern.data())) {
        m_oFolder = pattern;
        return true;
    }
    const int cause = errno;
    m_bFailedOnThisDevice = true;
    if (m_oDataFolder.empty()) {
        logWarning(
            "The saves are kept in memory, so the earlier game's databases have no folder to be copied into, "
            "and are not read");
    } else {
        logWarning(
            "No folder can be made in {} for copies of the earlier game's databases ({}): the import waits "
            "for a later start",
            escapeForLog(m_oDataFolder.string()), std::strerror(cause));
    }
    return false;
}

bool LegacyFiles::NoteFailure(int code) {
    // The primary code is the low byte of an extended one.
    constexpr int kPrimaryCodeMask = 0xff;
    const int primary = code & kPrimaryCodeMask;
    const bool isOfThisDevice =
        primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_NOMEM || primary == SQLITE_CANTOPEN;
    m_bFailedOnThisDevice = m_bFailedOnThisDevice || isOfThisDevice;
    return isOfThisDevice;
}

void LegacyFiles::Bound(sqlite3& database) {
    sqlite3_limit(&database, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_progress_handler(&database, kStepsBetweenLooks, PastDeadline, &m_oDeadline);
    // The schema comes from outside too: it may call nothing that has an effect beyond its own value.
    sqlite3_db_config(&database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(&database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}
