#include "services/LegacyFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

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
/// How a rollback journal ends when it names the journal of a transaction over several databases. SQLite would read
/// that file, and remove it, wherever it is.
constexpr std::string_view kJournalMagic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";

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

enum class Copied { Whole, Absent, NotAFile, TooLarge, Failed };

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
    if (stat(path.c_str(), &status) != 0) return {errno == ENOENT ? Copied::Absent : Copied::Failed, Descriptor()};
    if (!S_ISREG(status.st_mode)) return {Copied::NotAFile, Descriptor()};
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0) return {Copied::Failed, Descriptor()};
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
    if (!target.IsOpen()) return Copied::Failed;

    std::vector<char> chunk(kCopyChunkBytes);
    for (;;) {
        const ssize_t count = read(source.file.Get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Copied::Failed;
        if (count == 0) return Copied::Whole;
        // The file may grow while it is copied, so the bytes are counted as they come.
        if (static_cast<std::uintmax_t>(count) > budget) return Copied::TooLarge;
        budget -= static_cast<std::uintmax_t>(count);
        if (!WriteAll(target.Get(), chunk.data(), static_cast<std::size_t>(count))) return Copied::Failed;
    }
}

bool NamesAnotherJournal(const fs::path& journal) {
    std::ifstream file(journal, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::streamoff>(file.tellg());
    if (!file || size < static_cast<std::streamoff>(kJournalMagic.size())) return false;
    std::string ending(kJournalMagic.size(), '\0');
    file.seekg(size - static_cast<std::streamoff>(ending.size()));
    file.read(ending.data(), static_cast<std::streamsize>(ending.size()));
    return file && ending == kJournalMagic;
}

/// Says why a file was not taken. An absent file needs no word: the failed open is logged.
void LogRefusal(const std::string& path, Copied outcome) {
    switch (outcome) {
        case Copied::Whole:
        case Copied::Absent:
            return;
        case Copied::NotAFile:
            logWarning("{} of the earlier game is not a regular file, and is not read", path);
            return;
        case Copied::TooLarge:
            logWarning("{} of the earlier game, with its journal, is larger than {} bytes, and is not read", path,
                       kMaxDatabaseBytes);
            return;
        case Copied::Failed:
            logWarning("{} of the earlier game cannot be copied, and is not read", path);
            return;
    }
}

fs::path MakePrivateFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    std::string pattern = (temporary / "quillet-legacy-XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) return pattern;
    logWarning("No folder can be made in {} for copies of the earlier game's databases, which are not read",
               temporary.string());
    return {};
}

int PastDeadline(void* deadline) {
    return std::chrono::steady_clock::now() > *static_cast<const std::chrono::steady_clock::time_point*>(deadline);
}

}  // namespace

void LegacyFiles::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

LegacyFiles::LegacyFiles(std::chrono::steady_clock::duration timeLimit)
    : m_oDeadline(std::chrono::steady_clock::now() + timeLimit) {}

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
    if (code != SQLITE_OK) return {nullptr, code};
    Bound(*database);
    return {std::move(database), SQLITE_OK};
}

const fs::path& LegacyFiles::CopyOf(const std::string& original) {
    const auto [entry, isNew] = m_oCopies.try_emplace(original);
    if (isNew) entry->second = Copy(original, std::to_string(m_oCopies.size()) + ".db");
    return entry->second;
}

fs::path LegacyFiles::Copy(const std::string& original, const std::string& name) {
    const OpenedFile source = OpenRegularFile(original);
    LogRefusal(original, source.outcome);
    if (source.outcome != Copied::Whole) return {};
    if (m_oFolder.empty()) m_oFolder = MakePrivateFolder();
    if (m_oFolder.empty()) return {};

    const fs::path copy = m_oFolder / name;
    std::uintmax_t budget = kMaxDatabaseBytes;
    const Copied database = CopyBytes(source, copy, budget);
    LogRefusal(original, database);
    if (database != Copied::Whole) return {};

    for (const char* ending : kCompanionEndings) {
        const std::string companion = original + ending;
        const OpenedFile found = OpenRegularFile(companion);
        const Copied copied =
            found.outcome == Copied::Whole ? CopyBytes(found, copy.string() + ending, budget) : found.outcome;
        LogRefusal(companion, copied);
        // A companion that is no file cannot be one that SQLite wrote: the database is read as it stands.
        if (copied == Copied::TooLarge || copied == Copied::Failed) return {};
    }
    if (const fs::path journal = copy.string() + kCompanionEndings[0]; NamesAnotherJournal(journal)) {
        logWarning("{}-journal of the earlier game names a file outside it, and is left out", original);
        std::error_code ignored;
        fs::remove(journal, ignored);
    }
    return copy;
}

void LegacyFiles::Bound(sqlite3& database) {
    sqlite3_limit(&database, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_progress_handler(&database, kStepsBetweenLooks, PastDeadline, &m_oDeadline);
    // The schema comes from outside too: it may call nothing that has an effect beyond its own value.
    sqlite3_db_config(&database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(&database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}
