#include <sqlite3.h>

#include <climits>
#include <map>

#include "services/DBInitilizer.h"
#include "services/SharedMethods.h"
#include "tests/services/ServicesTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMain = "data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevels = "data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditional = "data/data/fennick.android/databases/AdditionalDataBase.db";

class LegacyImportTest : public ServicesTest {
protected:
    void addTable(const char* file, const std::string& name, const std::string& rows) {
        const fs::path path = m_root.path() / file;
        fs::create_directories(path.parent_path());
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        const std::string sql = "pragma synchronous = off; create table " + name + " as " + rows;
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(database);
    }

    /// Runs the import, which must not make, change or remove any file.
    void import() {
        const auto before = files();
        DBInitilizer::Initilize();
        EXPECT_TRUE(files() == before);
        EXPECT_TRUE(store().getBool("Is_DB_Opened"));
    }

    static void expectStored(const KeyValueStore::Values& expected) {
        for (const auto& [key, value] : expected) {
            ASSERT_NE(store().find(key), nullptr) << key;
            EXPECT_EQ(*store().find(key), value) << key;
        }
    }

    TempFolder m_root;

private:
    std::map<fs::path, std::string> files() const {
        std::map<fs::path, std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.path())) {
            if (entry.is_regular_file()) contents[entry.path()] = m_root.read(entry.path());
        }
        return contents;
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

TEST(LegacyCellTest, ANumberIsWhatTheTextStartsWith) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"x1", 0}, {"\t-7.9", -7}, {"+010", 10}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(SharedMethods::SToI(text), number) << text;
    }
}

}  // namespace
