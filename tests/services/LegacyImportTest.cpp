#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <functional>
#include <map>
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

class LegacyImportTest : public ServicesTest {
protected:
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
        const TempFolder scratch;
        const fs::path original = scratch.path() / "original.db";
        sqlite3* database = nullptr;
        sqlite3_open(original.c_str(), &database);
        const std::string sql = "pragma journal_mode = " + journalMode +
                                "; pragma wal_autocheckpoint = 0; pragma cache_size = 10; " + committed + "; begin; " +
                                cutShort +
                                "; create table Filler as with recursive n(i) as (select 1 union all select i + 1 from "
                                "n where i < 300) select randomblob(1000) from n";
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        const fs::path target = m_root.path() / file;
        fs::create_directories(target.parent_path());
        for (const std::string ending : endings) {
            fs::copy_file(original.string() + ending, target.string() + ending);
        }
        sqlite3_close(database);
    }

    /// Runs the import, which must end in time, and must not make, change or remove any file, here or beside it.
    void import() {
        const auto before = files();
        const auto temporaryBefore = names(m_temporary.path());
        const auto start = std::chrono::steady_clock::now();
        DBInitilizer::Initilize();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kImportTimeBound);
        EXPECT_TRUE(files() == before);
        EXPECT_EQ(names(m_temporary.path()), temporaryBefore) << "a temporary file was left behind";
        EXPECT_TRUE(store().getBool("Is_DB_Opened"));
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
        store().close();
    }

    TempFolder m_root;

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

    static std::set<fs::path> names(const fs::path& folder) {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename());
        }
        return names;
    }

    TempFolder m_temporary;
    ScopedSetting m_temporarySetting{"TMPDIR", m_temporary.path()};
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

TEST_F(LegacyImportTest, AJournalThatNamesAnotherFileLeavesThatFileAlone) {
    const TempFolder elsewhere;
    const fs::path victim = elsewhere.write("victim", "precious");
    addCutShort(kLevels, "delete", "create table LevelsTable(type); insert into LevelsTable values (2)",
                "update LevelsTable set type = 5", {"", "-journal"});
    // A rollback journal ends with the name of the journal of a transaction over several files, which is removed once
    // no journal names it any more.
    const std::string name = victim.string();
    unsigned checksum = 0;
    for (const char letter : name) {
        checksum += static_cast<unsigned char>(letter);
    }
    const auto bigEndian = [](unsigned number) {
        return std::string{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                           static_cast<char>(number >> 8), static_cast<char>(number)};
    };
    const std::string magic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    const fs::path journal = m_root.path() / (std::string(kLevels) + "-journal");
    std::string bytes = m_root.read(journal);
    bytes += bigEndian(0) + name + bigEndian(static_cast<unsigned>(name.size())) + bigEndian(checksum) + magic;
    m_root.write(journal, bytes);
    import();

    EXPECT_EQ(elsewhere.read(victim), "precious");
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
    // A hundred thousand rows, all but the first 308 off the board, then cells at its edges and one again.
    addTable(kMain, "BubblesTable",
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999) "
             "select i / 14, i % 14, 1 + i % 6 from n "
             "union all values (-1, 0, 3), (0, -1, 3), (0, 14, 3), (22, 0, 3), (21, 13, 5), (0, 1, 6)");
    import();

    expectStored({{"bubble_0_0", 1},
                  {"bubble_0_1", 6},
                  {"bubble_21_12", 1 + (21 * 14 + 12) % 6},
                  {"bubble_21_13", 5},
                  {"game_saved", true}});
    expectAbsent({"bubble_-1_0", "bubble_0_-1", "bubble_0_14", "bubble_22_0", "bubble_7142_11"});
}

TEST_F(LegacyImportTest, ATableThatCannotBeReadInTimeReadsAsEmpty) {
    addTable(kMain, "ScoresTable",
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
             "select 'a', i from n");
    LegacyFiles files(std::chrono::seconds(0));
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
