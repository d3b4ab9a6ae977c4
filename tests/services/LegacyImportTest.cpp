#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "services/DBInitilizer.h"
#include "services/HostSettings.h"
#include "services/LegacyTable.h"
#include "services/SharedMethods.h"
#include "tests/services/ServicesTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMain = "data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevels = "data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditional = "data/data/fennick.android/databases/AdditionalDataBase.db";

/// Longer than the import may take, with room for a slow machine.
constexpr auto kImportTimeBound = LegacyFiles::kTimeLimit + std::chrono::seconds(3);

/// The name of the system's own files for SQLite, but for one thing: a file that it deletes stays.
const char* KeepingJournals() {
    static sqlite3_vfs keeping = [] {
        sqlite3_vfs files = *sqlite3_vfs_find(nullptr);
        files.zName = "keeping-journals";
        files.xDelete = [](sqlite3_vfs*, const char*, int) { return SQLITE_OK; };
        return files;
    }();
    [[maybe_unused]] static const int registered = sqlite3_vfs_register(&keeping, 0);
    return keeping.zName;
}

class LegacyImportTest : public ServicesTest {
protected:
    LegacyImportTest() { openSaves(); }
    ~LegacyImportTest() override { store().close(); }

    /// Opens an empty store on a file in the data folder, where the import makes its copies.
    void openSaves() {
        store().close();
        for (const auto& entry : fs::directory_iterator(m_saves.path())) {
            fs::remove_all(entry.path());
        }
        store().open(m_saves.path() / "saves.db");
    }

    void execute(const fs::path& path, const std::string& sql) {
        fs::create_directories(path.parent_path());
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
    }

    void addTable(const char* file, const std::string& name, const std::string& rows) {
        execute(m_root.path() / file, "pragma synchronous = off; create table " + name + " as " + rows);
    }

    /// Leaves `file` as a write that was cut short leaves it: `committed` was done and `cutShort` under way when the
    /// files with the given endings were taken. The write is large enough to reach the disk before its commit.
    void addCutShort(const char* file, const std::string& journalMode, const std::string& committed,
                     const std::string& cutShort, std::initializer_list<const char*> endings) {
        addAsKilled(file,
                    "pragma journal_mode = " + journalMode +
                        "; pragma wal_autocheckpoint = 0; pragma cache_size = 10; " + committed + "; begin; " +
                        cutShort +
                        "; create table Filler as with recursive n(i) as (select 1 union all select i + 1 from n "
                        "where i < 300) select randomblob(1000) from n",
                    endings);
    }

    /// Leaves `file` as a kill leaves a database after `sql`: the files with the given endings are taken while it is
    /// still open.
    void addAsKilled(const char* file, const std::string& sql, std::initializer_list<const char*> endings) {
        const TempFolder scratch;
        const fs::path original = scratch.path() / "original.db";
        sqlite3* database = nullptr;
        sqlite3_open(original.c_str(), &database);
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        const fs::path target = m_root.path() / file;
        fs::create_directories(target.parent_path());
        for (const std::string ending : endings) {
            fs::copy_file(original.string() + ending, target.string() + ending);
        }
        sqlite3_close(database);
    }

    /// Leaves `file` as a kill just before a commit deletes its journal leaves it: written, and the journal still hot.
    void addCommitWithoutItsEnd(const char* file, const std::string& before, const std::string& transaction) {
        const fs::path path = m_root.path() / file;
        execute(path, before);
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, KeepingJournals());
        const std::string sql = "begin; " + transaction + "; commit";
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
        EXPECT_TRUE(fs::exists(path.string() + "-journal"));
    }

    /// Runs the import, which must end in time, must not make, change or remove any file here or beside it, and must
    /// leave nothing in the data folder but the store. It needs no temporary folder, which a phone does not have. It
    /// completes, setting the guard, unless this device keeps it from reading every file.
    void import(bool completes = true) { EXPECT_EQ(importOnce(), completes); }

    /// Runs the import as above, by way of `run`, and says whether it completed.
    bool importOnce(const std::function<void()>& run = DBInitilizer::Initilize) {
        const auto before = files();
        const auto savesBefore = names(m_saves.path());
        const auto start = std::chrono::steady_clock::now();
        {
            const ScopedSetting missingTemporaryFolder("TMPDIR", m_saves.path() / "missing");
            run();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, kImportTimeBound);
        EXPECT_TRUE(files() == before);
        EXPECT_EQ(names(m_saves.path()), savesBefore) << "a copy was left behind";
        return store().getBool("Is_DB_Opened");
    }

    static void expectStored(const KeyValueStore::Values& expected) {
        for (const auto& [key, value] : expected) {
            ASSERT_NE(store().find(key), nullptr) << key;
            EXPECT_EQ(*store().find(key), value) << key;
        }
    }

    static void expectAbsent(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            EXPECT_EQ(store().find(key), nullptr) << key;
        }
    }

    /// Empties the legacy folder and the store, for the next of a table of cases.
    void startOver() {
        for (const auto& entry : fs::directory_iterator(m_root.path())) {
            fs::remove_all(entry.path());
        }
        openSaves();
    }

    TempFolder m_root;
    TempFolder m_saves;

private:
    /// Every entry under the folder: the bytes of a file, the target of a link, or the kind of anything else.
    std::map<fs::path, std::string> files() const {
        std::map<fs::path, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.path())) {
            const fs::file_type type = entry.symlink_status().type();
            if (type == fs::file_type::regular) {
                entries[entry.path()] = m_root.read(entry.path());
            } else if (type == fs::file_type::symlink) {
                entries[entry.path()] = "link to " + fs::read_symlink(entry.path()).string();
            } else {
                entries[entry.path()] = "kind " + std::to_string(static_cast<int>(type));
            }
        }
        return entries;
    }

    /// The names in the folder but the store's own files, which its commits may make.
    static std::set<fs::path> names(const fs::path& folder) {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.path().filename().string().starts_with("saves.db")) names.insert(entry.path().filename());
        }
        return names;
    }

    ScopedSetting m_setting{"QUILLET_LEGACY_ROOT", m_root.path()};
};

TEST_F(LegacyImportTest, SoundFilesAreImportedAndTheLastRowWins) {
    addTable(kMain, "BubblesTable", "values (0, 1, 6), (2, 3, 4)");
    addTable(kMain, "ScoresTable", "values ('a', 900), ('b', 700)");
    addTable(kMain, "ReviewData", "values ('true')");
    addTable(kMain, "GameDataTable", "values (' 42abc', 5, 3, 'x', 'y', 'true')");
    addTable(kMain, "IndexesTable", "values (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12)");
    addTable(kMain, "TotalScoreTable", "values (12345)");
    addTable(kLevels, "LevelsTable", "values (2)");
    addTable(kLevels, "OpenLevelsTable", "values (17)");
    addTable(kAdditional, "DataTable", "values ('True')");
    addTable(kAdditional, "FlurryTable", "values ('true')");
    import();

    expectStored({{"bubble_0_1", 6},
                  {"bubble_2_3", 4},
                  {"game_saved", true},
                  {"top_score", 700},
                  {"show_rating_scene", true},
                  {"curr_score", 42},
                  {"max_life_level", 5},
                  {"current_life_level", 3},
                  {"isSound", true},
                  {"Reach_Total_Index", 10},
                  {"Certain_Score_Index", 12},
                  {"Total_Game_Score", 12345},
                  {"currGameType", 2},
                  {"currentOpenLevel", 17},
                  {"ColorBlind", false},
                  {"OriginalBubbles", true}});
    EXPECT_THAT(m_log.linesWith("ScoresTable"),
                testing::ElementsAre("CAAAR ScoresTable 2 2", "CAAAR ScoresTable 900", "CAAAR ScoresTable 700"));
}

TEST_F(LegacyImportTest, NarrowTablesAndNullCellsReadAsMissingAndEmptyTablesWriteNothing) {
    addTable(kMain, "ScoresTable", "values (900), (700)");
    addTable(kMain, "GameDataTable", "values (NULL, 4)");
    addTable(kMain, "BubblesTable", "select 1, 2, 3 where 0");
    import();

    expectStored({{"top_score", 0}, {"curr_score", 0}, {"max_life_level", 4}, {"current_life_level", 0}});
    EXPECT_EQ(store().find("game_saved"), nullptr);
    EXPECT_EQ(store().find("Total_Game_Score"), nullptr);
}

TEST_F(LegacyImportTest, DamagedFilesDoNotKeepASoundOneFromBeingImported) {
    addTable(kMain, "ScoresTable", "values ('a', 900)");
    fs::resize_file(m_root.path() / kMain, fs::file_size(m_root.path() / kMain) / 2);
    m_root.write(kLevels, std::string(4096, 'x'));
    addTable(kAdditional, "DataTable", "values ('true')");
    import();

    expectStored({{"ColorBlind", true}});
    EXPECT_EQ(store().find("top_score"), nullptr);
    EXPECT_EQ(store().find("currGameType"), nullptr);
}

TEST_F(LegacyImportTest, AbsentFilesAreNotMadeAndTheImportNeverRunsAgain) {
    fs::create_directories((m_root.path() / kMain).parent_path());
    import();
    EXPECT_TRUE(m_log.contains("open database failed,  number14"));

    addTable(kMain, "ScoresTable", "values ('a', 900)");
    import();
    EXPECT_EQ(store().find("top_score"), nullptr);
}

TEST_F(LegacyImportTest, TheGuardIsOnDiskWhenTheImportReturns) {
    const TempFolder saves;
    const TempFolder afterKill;
    store().open(saves.path() / "store");
    import();
    fs::copy(saves.path(), afterKill.path());

    store().open(afterKill.path() / "store");
    EXPECT_TRUE(store().getBool("Is_DB_Opened"));
    store().close();
}

TEST_F(LegacyImportTest, AWriteCutShortIsFinishedOrUndoneOnAPrivateCopy) {
    const std::string committed = "create table LevelsTable(type); insert into LevelsTable values (2)";
    const std::string cutShort = "update LevelsTable set type = 5";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a hot rollback journal",
         [&] {
             addCutShort(kLevels, "delete", committed, cutShort, {"", "-journal"});
         }},
        {"a write-ahead log and its index",
         [&] {
             addCutShort(kLevels, "wal", committed, cutShort, {"", "-wal", "-shm"});
         }},
        {"a write-ahead log without its index",
         [&] {
             addCutShort(kLevels, "wal", committed, cutShort, {"", "-wal"});
         }},
        {"a database in write-ahead mode that was closed",
         [&] { execute(m_root.path() / kLevels, "pragma journal_mode = wal; " + committed); }},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        startOver();
        setUp();
        import();
        expectStored({{"currGameType", 2}});
    }
}

/// Ends a rollback journal as one of a transaction over several databases ends: with the name of its super-journal,
/// the name's length and checksum, and the journal's magic.
std::string NameSuperJournal(std::string journal, const std::string& name, unsigned checksumError = 0) {
    unsigned checksum = checksumError;
    for (const char letter : name) {
        checksum += static_cast<unsigned>(letter);
    }
    const auto bigEndian = [](unsigned number) {
        return std::string{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                           static_cast<char>(number >> 8), static_cast<char>(number)};
    };
    const unsigned pageOfTheLock = 0x40000000 / 4096 + 1;
    return journal + bigEndian(pageOfTheLock) + name + bigEndian(static_cast<unsigned>(name.size())) +
           bigEndian(checksum) + "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
}

TEST_F(LegacyImportTest, AJournalThatNamesASuperJournalIsReadAsSQLiteWouldAndLeavesThatFileAlone) {
    const TempFolder elsewhere;
    const fs::path super = elsewhere.path() / "LevelDB.db-mj0123ABCD";
    const fs::path journal = m_root.path() / (std::string(kLevels) + "-journal");
    const auto cutShort = [&] {
        addCutShort(kLevels, "delete", "create table LevelsTable(type); insert into LevelsTable values (2)",
                    "update LevelsTable set type = 5", {"", "-journal"});
    };
    // What SQLite reads of the database without its journal: the transaction's pages that had reached the file.
    int committedType = 0;
    {
        cutShort();
        fs::remove(journal);
        import();
        committedType = store().getInt("currGameType");
        ASSERT_NE(committedType, 2);
    }
    const auto superJournal = [&](std::string bytes) { return [&, bytes] { elsewhere.write(super, bytes); }; };
    const auto fifo = [&] { ASSERT_EQ(mkfifo(super.c_str(), 0600), 0); };
    const std::tuple<const char*, std::function<void()>, std::function<std::string(const std::string&)>, int> cases[] =
        {
            {"a super-journal that is there: undone", superJournal(journal.string() + '\0'),
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string()); }, 2},
            {"a super-journal that has gone: committed", [] {},
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string()); }, committedType},
            {"an empty super-journal, which counts as none", superJournal(""),
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string()); }, committedType},
            {"a FIFO as the super-journal, not waited on", fifo,
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string()); }, 2},
            {"a name that ends early", superJournal("x"),
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string() + '\0' + "ignored"); }, 2},
            {"a name whose checksum is wrong, so none", [] {},
             [&](const std::string& bytes) { return NameSuperJournal(bytes, super.string(), 1); }, 2},
            {"a name longer than any path, so none", [] {},
             [&](const std::string& bytes) { return NameSuperJournal(bytes, "/" + std::string(600, 'x')); }, 2},
            {"an empty name, so none", [] {}, [&](const std::string& bytes) { return NameSuperJournal(bytes, ""); }, 2},
        };
    for (const auto& [name, makeSuper, nameIt, type] : cases) {
        SCOPED_TRACE(name);
        startOver();
        fs::remove_all(super);
        makeSuper();
        const fs::file_type superBefore = fs::symlink_status(super).type();
        const std::string superBytes = superBefore == fs::file_type::regular ? elsewhere.read(super) : "";
        cutShort();
        m_root.write(journal, nameIt(m_root.read(journal)));
        import();

        expectStored({{"currGameType", type}});
        EXPECT_EQ(fs::symlink_status(super).type(), superBefore);
        if (superBefore == fs::file_type::regular) {
            EXPECT_EQ(elsewhere.read(super), superBytes);
        }
    }
}

/// Keeps every file from growing past a size, as a full disk would, for as long as it lives.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit cap{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_previous{};
    void (*m_signal)(int);
};

TEST_F(LegacyImportTest, AnImportThatThisDeviceCutsShortWritesNothingAndRunsAgainAtTheNextStart) {
    constexpr rlim_t kFullDiskBytes = 64 * 1024;
    const fs::path dataFolder = m_saves.path() / "data";
    std::optional<FileSizeCap> fullDisk;
    // Each sets the device's fault up, and names what the warning must name.
    const std::pair<const char*, std::function<std::string()>> cases[] = {
        {"saves in memory",
         [] {
             store().close();
             return "The saves are kept in memory";
         }},
        {"a data folder that has gone",
         [&] {
             store().open(dataFolder / "saves.db");
             fs::remove_all(dataFolder);
             return "No folder can be made in " + dataFolder.string();
         }},
        {"a full disk",
         [&] {
             fullDisk.emplace(kFullDiskBytes);
             return "cannot be copied into " + m_saves.path().string();
         }},
    };
    for (const auto& [name, breakDevice] : cases) {
        SCOPED_TRACE(name);
        startOver();
        addTable(kMain, "ScoresTable", "values ('a', 900)");
        addTable(kLevels, "LevelsTable", "select 2, zeroblob(200000)");
        const std::string warning = breakDevice();
        import(false);
        fullDisk.reset();
        EXPECT_TRUE(m_log.contains(warning)) << warning;
        expectAbsent({"top_score", "currGameType"});

        openSaves();
        import();
        expectStored({{"top_score", 900}, {"currGameType", 2}});
    }
}

TEST_F(LegacyImportTest, ADamagedJournalThatLooksLikeAFullDiskIsReadAgainAtEachStartAtNoGreaterCost) {
    addTable(kLevels, "LevelsTable", "values (2)");
    addCutShort(kMain, "delete", "create table ScoresTable(name, score); insert into ScoresTable values ('a', 900)",
                "update ScoresTable set score = 5", {"", "-journal"});
    // The journal's header claims a database of 2^32 - 16 pages of 64 KB, which SQLite grows the copy to.
    const fs::path journal = m_root.path() / (std::string(kMain) + "-journal");
    std::string header = m_root.read(journal);
    header.replace(16, 4, "\xff\xff\xff\xf0");
    header.replace(24, 4, std::string("\0\1\0\0", 4));
    m_root.write(journal, header);
    constexpr rlim_t kLargestFileBytes = rlim_t{1} << 40;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Whatever the largest file of the file system here.
        const FileSizeCap largestFile(kLargestFileBytes);
        import(false);
        expectAbsent({"top_score", "currGameType"});
    }
}

/// Lets the process open no more than `spare` files more at once, as when it has used up its descriptors, for as long
/// as it lives.
class OpenFileCap {
public:
    explicit OpenFileCap(int spare) {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        // A new file takes the lowest free number below the limit, so the limit is the first free number past those
        // that are spared.
        int limit = 0;
        for (int free = 0;; ++limit) {
            if (fcntl(limit, F_GETFD) < 0 && free++ == spare) break;
        }
        const rlimit cap{static_cast<rlim_t>(limit), m_previous.rlim_max};
        setrlimit(RLIMIT_NOFILE, &cap);
    }
    OpenFileCap(const OpenFileCap&) = delete;
    OpenFileCap& operator=(const OpenFileCap&) = delete;
    ~OpenFileCap() { setrlimit(RLIMIT_NOFILE, &m_previous); }

private:
    rlimit m_previous{};
};

/// A device that runs short while SQLite writes beside the copies, to read databases that were left as below.
class LegacyImportOnAShortDeviceTest : public LegacyImportTest {
protected:
    /// What the imports on a device that runs short came to.
    struct Outcome {
        bool completedAll = true;
        /// The warnings that say why an import waits.
        std::vector<std::string> waits;
    };

    /// The import, which `runShort` runs, gives all or nothing, and after `restore` the next start gives all, for each
    /// database that SQLite must write beside before it can read it.
    Outcome expectAllOrNothing(
        const std::function<void()>& runShort, const std::function<void()>& restore = [] {}) {
        Outcome outcome;
        for (const auto& [name, addWritesBeside] : writesBeside()) {
            SCOPED_TRACE(name);
            startOver();
            addTable(kMain, "ScoresTable", "values ('a', 900)");
            addTable(kLevels, "LevelsTable", "values (2)");
            addTable(kAdditional, "DataTable", "values ('true')");
            addWritesBeside();
            m_log.clear();
            if (importOnce(runShort)) {
                expectStored(kAll);
            } else {
                outcome.completedAll = false;
                expectAbsent({"top_score", "currGameType", "ColorBlind"});
                const auto waits = m_log.linesWith("the import waits for a later start");
                // The store itself may have had no room left.
                EXPECT_TRUE(!waits.empty() || m_log.contains("The saves are kept in memory"));
                outcome.waits.insert(outcome.waits.end(), waits.begin(), waits.end());
            }
            restore();
            openSaves();
            import();
            expectStored(kAll);
        }
        return outcome;
    }

private:
    /// Each leaves the last of the databases, so that no later copy can fail in its place.
    std::vector<std::pair<const char*, std::function<void()>>> writesBeside() {
        const fs::path last = m_root.path() / kAdditional;
        return {
            {"rows in a write-ahead log, for which SQLite makes the log's index",
             [this, last] {
                 fs::remove(last);
                 addAsKilled(kAdditional,
                             "pragma journal_mode = wal; pragma wal_autocheckpoint = 0; "
                             "create table DataTable as select 'true'",
                             {"", "-wal"});
             }},
            {"a database in write-ahead mode that was closed, for which SQLite makes a log and its index",
             [this, last] { execute(last, "pragma journal_mode = wal"); }},
            {"a commit that gave back free pages, killed before it deleted its journal, which SQLite grows back",
             [this, last] {
                 fs::remove(last);
                 addCommitWithoutItsEnd(kAdditional,
                                        "pragma auto_vacuum = incremental; create table DataTable(flag); "
                                        "insert into DataTable values ('true'); create table Filler as "
                                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
                                        "select randomblob(1000) from n; drop table Filler",
                                        "update DataTable set flag = 'false'; pragma incremental_vacuum");
             }},
        };
    }

    const KeyValueStore::Values kAll{{"top_score", 900}, {"currGameType", 2}, {"ColorBlind", true}};
};

TEST_F(LegacyImportOnAShortDeviceTest, NoFileDescriptorToSpareAnywhereLosesNoSave) {
    constexpr int kMostSpare = 6;
    for (int spare = 0; spare <= kMostSpare; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " descriptors to spare");
        const Outcome outcome = expectAllOrNothing([spare] {
            const OpenFileCap cap(spare);
            DBInitilizer::Initilize();
        });
        if (spare == 0) {
            EXPECT_THAT(outcome.waits, testing::Contains((m_root.path() / kMain).string() +
                                                         " of the earlier game cannot be read on this device now (Too "
                                                         "many open files): the import waits for a later start"));
        }
        EXPECT_TRUE(spare < kMostSpare || outcome.completedAll);
    }
}

TEST_F(LegacyImportOnAShortDeviceTest, AFileThatCannotGrowAnywhereLosesNoSave) {
    constexpr int kStepBytes = 8 * 1024;
    constexpr int kMostBytes = 64 * 1024;
    // Too small for the index of a log, which takes 32 KB, but not for the copies.
    constexpr int kNoRoomForAnIndex = 16 * 1024;
    for (int most = kStepBytes; most <= kMostBytes; most += kStepBytes) {
        SCOPED_TRACE(std::to_string(most) + " bytes a file");
        const Outcome outcome = expectAllOrNothing([most] {
            const FileSizeCap cap(most);
            DBInitilizer::Initilize();
        });
        if (most == kNoRoomForAnIndex) {
            EXPECT_THAT(outcome.waits, testing::Contains("DataTable in " + (m_root.path() / kAdditional).string() +
                                                         " cannot be read on this device now (disk I/O error: File "
                                                         "too large): the import waits for a later start"));
        }
        EXPECT_TRUE(most < kMostBytes || outcome.completedAll);
    }
}

/// A file system of its own over `folder`, of `bytes` in all, for as long as it lives. Only a user who may mount one
/// can have it.
class SmallFileSystem {
public:
    SmallFileSystem(fs::path folder, std::size_t bytes) : m_folder(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        m_bMounted = mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        m_sFailure = m_bMounted ? "" : std::strerror(errno);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem() {
        if (m_bMounted) umount2(m_folder.c_str(), MNT_DETACH);
    }

    /// Empty once it is mounted.
    const std::string& GetFailure() const { return m_sFailure; }

private:
    fs::path m_folder;
    bool m_bMounted = false;
    std::string m_sFailure;
};

TEST_F(LegacyImportOnAShortDeviceTest, AFullDiskAnywhereLosesNoSave) {
    if (const std::string failure = SmallFileSystem(TempFolder().path(), 4096).GetFailure(); !failure.empty()) {
        GTEST_SKIP() << "a small file system cannot be mounted here (" << failure << ")";
    }
    constexpr std::size_t kStepBytes = 8 * 1024;
    constexpr std::size_t kMostBytes = 160 * 1024;
    for (std::size_t size = 5 * kStepBytes; size <= kMostBytes; size += kStepBytes) {
        SCOPED_TRACE(std::to_string(size) + " bytes for the saves and the copies");
        std::optional<SmallFileSystem> disk;
        const auto fill = [&] {
            store().close();
            disk.emplace(m_saves.path(), size);
            store().open(m_saves.path() / "saves.db");
            DBInitilizer::Initilize();
        };
        const Outcome outcome = expectAllOrNothing(fill, [&] {
            store().close();
            disk.reset();
        });
        EXPECT_TRUE(size < kMostBytes || outcome.completedAll);
    }
}

TEST_F(LegacyImportTest, AKillDuringAnImportLeavesCopiesThatTheNextImportRemoves) {
    m_saves.write("legacy-copies-AbC123/1.db", std::string(4096, 'x'));
    m_saves.write("legacy-copies-AbC123/1.db-journal", "y");
    m_saves.write("legacy-copies-kept", "not a folder of copies");
    fs::create_directories(m_saves.path() / "keptFolder");
    addTable(kMain, "ScoresTable", "values ('a', 900)");
    const auto expected = std::set<fs::path>{"legacy-copies-kept", "keptFolder"};

    DBInitilizer::Initilize();
    std::set<fs::path> left;
    for (const auto& entry : fs::directory_iterator(m_saves.path())) {
        if (!entry.path().filename().string().starts_with("saves.db")) left.insert(entry.path().filename());
    }
    EXPECT_EQ(left, expected);
    expectStored({{"top_score", 900}});
}

TEST_F(LegacyImportTest, OutsideTextReachesTheLogEscapedAndCut) {
    const std::string forged = "\x1b[2J\r\nwarning: forged\xc2\x9b\xe2\x80\xae\xff";
    const std::string root = (m_root.path() / ("root" + forged)).string();
    const ScopedSetting oddRoot("QUILLET_LEGACY_ROOT", root);
    addTable((fs::path("root" + forged) / kMain).c_str(), "ScoresTable",
             "select 'a', '" + forged + "' || printf('%.*c', 1000000, '7')");
    const fs::path levels = fs::path(root) / kLevels;
    // A schema that SQLite cannot read, whose word on it quotes the name of what it holds.
    execute(levels, "create table LevelsTable(type); pragma writable_schema = on; update sqlite_schema set name = '" +
                        forged + "', sql = 'create table x(' where name = 'LevelsTable'");
    fs::create_directories(fs::path(root) / kAdditional);
    import();

    for (const std::string& line : m_log.lines()) {
        const bool isRaw = std::ranges::any_of(line, [](char byte) {
            const auto code = static_cast<unsigned char>(byte);
            return code < ' ' || code == 0x7f || code == 0x9b || code == 0xff;
        });
        EXPECT_FALSE(isRaw) << line;
        EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos) << line;
        EXPECT_LE(line.size(), 3000u);
    }
    const std::string escaped = "\\x1b[2J\\r\\nwarning: forged\\u009b\\u202e\\xff7777";
    const auto cells = m_log.linesWith("CAAAR ScoresTable " + escaped);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_LE(cells.front().size(), std::string("CAAAR ScoresTable ").size() + 200);
    EXPECT_TRUE(m_log.contains("LevelsTable in " + m_root.path().string() + "/root" + escaped.substr(0, 30)));
    EXPECT_TRUE(m_log.contains("malformed database schema (" + escaped.substr(0, 30)));
}

TEST_F(LegacyImportTest, WhatIsNotATableOfDataEndsInTimeAndKeepsNothingElseFromBeingImported) {
    const fs::path levels = m_root.path() / kLevels;
    const auto soundLevels = [&] { addTable(kLevels, "LevelsTable", "select 2"); };
    const auto fifo = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    };
    const std::string endless = "with recursive n(i) as (select 1 union all select i + 1 from n) select i from n";
    const std::tuple<const char*, std::function<void()>, bool> cases[] = {
        {"a FIFO", [&] { fifo(levels); }, false},
        {"a link to a FIFO",
         [&] {
             fifo(m_root.path() / "fifo");
             fs::create_symlink(m_root.path() / "fifo", levels);
         },
         false},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", levels); }, false},
        {"a folder", [&] { fs::create_directories(levels); }, false},
        {"a FIFO as the journal", [&] { soundLevels(), fifo(levels.string() + "-journal"); }, true},
        {"a FIFO as the write-ahead log", [&] { soundLevels(), fifo(levels.string() + "-wal"); }, true},
        {"an endless view", [&] { execute(levels, "create view LevelsTable as " + endless); }, false},
        {"a view of a table",
         [&] { execute(levels, "create table Sound as select 2; create view LevelsTable as select * from Sound"); },
         false},
        {"a trigger",
         [&] {
             soundLevels();
             execute(levels, "create trigger Spin after update on LevelsTable begin select count(*) from (" + endless +
                                 "); end");
         },
         true},
        {"a text cell of 4 MB", [&] { addTable(kLevels, "LevelsTable", "select 2, printf('%.*c', 4000000, '7')"); },
         false},
        {"a computed cell of 1 GB",
         [&] {
             addTable(kLevels, "LevelsTable", "select 2 as type");
             execute(levels, "alter table LevelsTable add column filler as (printf('%.*c', 1000000000 + type, 'x'))");
         },
         false},
        {"a file of 40 MB", [&] { addTable(kLevels, "LevelsTable", "select 2, zeroblob(40000000)"); }, false},
        {"a column that takes a minute to compute",
         [&] {
             addTable(kLevels, "LevelsTable", "select 2");
             addTable(kAdditional, "FlurryTable", "select 1 from (" + endless + " limit 100000)");
             execute(m_root.path() / kAdditional,
                     "alter table FlurryTable add column filler as (length(printf('%.*c', 100000 + \"1\", 'x')))");
         },
         true},
    };
    for (const auto& [name, setUp, levelsAreRead] : cases) {
        SCOPED_TRACE(name);
        startOver();
        addTable(kMain, "ScoresTable", "values ('a', 900)");
        addTable(kAdditional, "DataTable", "values ('true')");
        setUp();
        import();
        expectStored({{"top_score", 900}, {"ColorBlind", true}});
        if (levelsAreRead) {
            expectStored({{"currGameType", 2}});
        } else {
            expectAbsent({"currGameType"});
        }
    }
}

TEST_F(LegacyImportTest, OnlyTheCellsOfAClassicBoardAreImported) {
    // Twenty thousand rows, all but the first 308 off the board, then cells at its edges and one again. A table of a
    // hundred thousand took more than the import's two seconds under ThreadSanitizer while the other tests ran.
    addTable(kMain, "BubblesTable",
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 19999) "
             "select i / 14, i % 14, 1 + i % 6 from n "
             "union all values (-1, 0, 3), (0, -1, 3), (0, 14, 3), (22, 0, 3), (21, 13, 5), (0, 1, 6)");
    import();

    expectStored({{"bubble_0_0", 1},
                  {"bubble_0_1", 6},
                  {"bubble_21_12", 1 + (21 * 14 + 12) % 6},
                  {"bubble_21_13", 5},
                  {"game_saved", true}});
    expectAbsent({"bubble_-1_0", "bubble_0_-1", "bubble_0_14", "bubble_22_0", "bubble_1428_7"});
}

TEST_F(LegacyImportTest, ATableThatCannotBeReadInTimeReadsAsEmpty) {
    addTable(kMain, "ScoresTable",
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
             "select 'a', i from n");
    LegacyFiles files(m_saves.path(), std::chrono::seconds(0));
    const LegacyTable table(files, HostSettings::LegacyPath(std::string("/") + kMain), "ScoresTable");

    EXPECT_TRUE(table.WasOpened());
    EXPECT_EQ(table.GetRows(), 0);
    EXPECT_TRUE(m_log.contains("ScoresTable in " + (m_root.path() / kMain).string() + " cannot be read: interrupted"));
}

TEST_F(LegacyImportTest, ALongTableIsImportedWholeButNotLoggedWhole) {
    addTable(kMain, "ScoresTable",
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
             "select 'a', i from n");
    import();

    expectStored({{"top_score", 1000}});
    const auto lines = m_log.linesWith("ScoresTable");
    ASSERT_EQ(lines.size(), 1 + 100 + 1);
    EXPECT_EQ(lines.front(), "CAAAR ScoresTable 1000 2");
    EXPECT_EQ(lines[100], "CAAAR ScoresTable 100");
    EXPECT_EQ(lines.back(), "CAAAR ScoresTable: 900 more rows, which are not logged");
}

TEST(LegacyCellTest, ANumberIsWhatTheTextStartsWith) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"x1", 0}, {"\t-7.9", -7}, {"+010", 10}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(SharedMethods::SToI(text), number) << text;
    }
}

}  // namespace
