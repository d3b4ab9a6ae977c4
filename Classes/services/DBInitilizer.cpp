#include "services/DBInitilizer.h"

#include <functional>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "services/HostSettings.h"
#include "services/LegacyTable.h"
#include "services/SharedMethods.h"
#include "shared/SharedMembers.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

// The earlier game went by two package names.
constexpr const char* kMainDatabase = "/data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevelDatabase = "/data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditionalDatabase = "/data/data/fennick.android/databases/AdditionalDataBase.db";

/// The first rows of the indexes table are about the total score, the rest about the score of one game.
constexpr int kReachTotalRows = 10;

// Columns go by position. The tables that are not named here keep their one value in the first.
enum BubblesColumn { kBubbleRow = 0, kBubbleColumn = 1, kBubbleColor = 2 };
enum ScoresColumn { kBestScore = 1 };
enum GameDataColumn { kScore = 0, kMaxLives = 1, kLives = 2, kSoundIsOn = 5 };

struct Row {
    const LegacyTable& table;
    int index;

    int Int(int column) const { return SharedMethods::SToI(table.GetCell(index, column)); }
    bool Bool(int column) const { return SharedMethods::SToBool(table.GetCell(index, column)); }
};

KeyValueStore& Store() {
    return KeyValueStore::instance();
}

/// Imports the rows in turn, so that the last one wins, and logs the table's size and the given cells of each row.
void ImportRows(const char* database, const char* name, std::initializer_list<int> loggedColumns,
                const std::function<void(const Row&)>& importRow) {
    const LegacyTable table(HostSettings::LegacyPath(database), name);
    if (!table.WasOpened()) return;

    log("CAAAR {} {} {}", name, table.GetRows(), table.GetColumns());
    for (int index = 0; index < table.GetRows(); ++index) {
        for (const int column : loggedColumns) {
            const char* cell = table.GetCell(index, column);
            log("CAAAR {} {}", name, cell ? cell : "");
        }
        importRow({table, index});
    }
}

}  // namespace

void DBInitilizer::Initilize() {
    if (Store().getBool(StoreKeys::kIsDbOpened)) return;

    bubblesTableCallback();
    scoresTableCallback();
    reviewData();
    gameDataTableCallback();
    indexesTableCallback();
    totalScoreTableCallback();
    levelsTableCallback();
    openLevelsTableCallback();
    dataTableCallback();
    flurryTableCallback();

    // Whatever came of it: a second import would overwrite newer progress.
    Store().setBool(StoreKeys::kIsDbOpened, true);
    Store().flush();
}

void DBInitilizer::bubblesTableCallback() {
    const LegacyTable table(HostSettings::LegacyPath(kMainDatabase), "BubblesTable");
    for (int index = 0; index < table.GetRows(); ++index) {
        const Row row{table, index};
        Store().setInt(StoreKeys::Bubble(row.Int(kBubbleRow), row.Int(kBubbleColumn)), row.Int(kBubbleColor));
    }
    if (table.GetRows() > 0) Store().setBool(StoreKeys::kGameSaved, true);
}

void DBInitilizer::scoresTableCallback() {
    ImportRows(kMainDatabase, "ScoresTable", {kBestScore},
               [](const Row& row) { Store().setInt(StoreKeys::kTopScore, row.Int(kBestScore)); });
}

void DBInitilizer::reviewData() {
    ImportRows(kMainDatabase, "ReviewData", {0},
               [](const Row& row) { Store().setBool(StoreKeys::kShowRatingScene, row.Bool(0)); });
}

void DBInitilizer::gameDataTableCallback() {
    ImportRows(kMainDatabase, "GameDataTable", {kScore, kMaxLives, kLives, kSoundIsOn}, [](const Row& row) {
        Store().setInt(StoreKeys::kCurrScore, row.Int(kScore));
        Store().setInt(StoreKeys::kMaxLifeLevel, row.Int(kMaxLives));
        Store().setInt(StoreKeys::kCurrentLifeLevel, row.Int(kLives));
        Store().setBool(StoreKeys::kIsSound, row.Bool(kSoundIsOn));
    });
}

void DBInitilizer::indexesTableCallback() {
    ImportRows(kMainDatabase, "IndexesTable", {}, [](const Row& row) {
        const char* key = row.index < kReachTotalRows ? StoreKeys::kReachTotalIndex : StoreKeys::kCertainScoreIndex;
        Store().setInt(key, row.Int(0));
    });
}

void DBInitilizer::totalScoreTableCallback() {
    ImportRows(kMainDatabase, "TotalScoreTable", {0},
               [](const Row& row) { Store().setInt(StoreKeys::kTotalGameScore, row.Int(0)); });
}

void DBInitilizer::levelsTableCallback() {
    ImportRows(kLevelDatabase, "LevelsTable", {0},
               [](const Row& row) { SharedMembers::getInstance()->SetCurrGameType(row.Int(0)); });
}

void DBInitilizer::openLevelsTableCallback() {
    ImportRows(kLevelDatabase, "OpenLevelsTable", {0},
               [](const Row& row) { SharedMembers::getInstance()->SetCurrentOpenLevel(row.Int(0)); });
}

void DBInitilizer::dataTableCallback() {
    ImportRows(kAdditionalDatabase, "DataTable", {0},
               [](const Row& row) { Store().setBool(StoreKeys::kColorBlind, row.Bool(0)); });
}

void DBInitilizer::flurryTableCallback() {
    ImportRows(kAdditionalDatabase, "FlurryTable", {0},
               [](const Row& row) { Store().setBool(StoreKeys::kOriginalBubbles, row.Bool(0)); });
}
