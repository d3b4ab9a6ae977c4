#include "services/DBInitilizer.h"

#include <functional>
#include <initializer_list>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "services/HostSettings.h"
#include "services/LegacyFiles.h"
#include "services/LegacyTable.h"
#include "services/SharedMethods.h"
#include "shared/ClassicBoard.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

// The earlier game went by two package names.
constexpr const char* kMainDatabase = "/data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevelDatabase = "/data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditionalDatabase = "/data/data/fennick.android/databases/AdditionalDataBase.db";

/// More than any table of the earlier game holds but the bubbles', which logs none: a longer one would flood the log.
constexpr int kMaxLoggedRows = 100;

/// The first rows of the indexes table are about the total score, the rest about the score of one game.
constexpr int kReachTotalRows = 10;

// Columns go by position. The tables that are not named here keep their one value in the first.
enum BubblesColumn { kBubbleRow = 0, kBubbleColumn = 1, kBubbleColor = 2 };
enum ScoresColumn { kBestScore = 1 };
enum GameDataColumn { kScore = 0, kMaxLives = 1, kLives = 2, kSoundIsOn = 5 };

/// The cells of one row, converted as the earlier game meant them.
struct Row {
    const LegacyTable::Row& cells;

    int Int(int column) const { return SharedMethods::SToI(cells.GetCell(column)); }
    bool Bool(int column) const { return SharedMethods::SToBool(cells.GetCell(column)); }
};

/// A table's writes, kept back until all of its rows have been read, as a table that cannot be read to its end gives
/// nothing. The last write of a key wins.
using Writes = KeyValueStore::Values;

KeyValueStore& Store() {
    return KeyValueStore::instance();
}

void Apply(const Writes& writes) {
    for (const auto& [key, value] : writes) {
        if (const int* number = std::get_if<int>(&value)) {
            Store().setInt(key, *number);
        } else {
            Store().setBool(key, std::get<bool>(value));
        }
    }
}

/// Imports the rows in turn, so that the last one wins, and logs the table's size and the given cells of each row, up
/// to a limit.
void ImportRows(LegacyFiles& files, const char* database, const char* name, std::initializer_list<int> loggedColumns,
                const std::function<void(const Row&, Writes&)>& importRow) {
    const LegacyTable table(files, HostSettings::LegacyPath(database), name);
    if (!table.WasOpened()) return;

    log("CAAAR {} {} {}", name, table.GetRows(), table.GetColumns());
    Writes writes;
    const bool read = table.ReadRows([&](const LegacyTable::Row& cells) {
        if (cells.GetIndex() < kMaxLoggedRows) {
            for (const int column : loggedColumns) {
                const char* cell = cells.GetCell(column);
                log("CAAAR {} {}", name, cell ? cell : "");
            }
        }
        importRow({cells}, writes);
    });
    if (table.GetRows() > kMaxLoggedRows && !std::empty(loggedColumns)) {
        log("CAAAR {}: {} more rows, which are not logged", name, table.GetRows() - kMaxLoggedRows);
    }
    if (read) Apply(writes);
}

/// How the one value of a table is read.
enum class CellKind { Number, Flag };

/// Imports a table that keeps its one value in the first column into one key.
void ImportFirstCell(LegacyFiles& files, const char* database, const char* name, const char* key, CellKind kind) {
    ImportRows(files, database, name, {0}, [key, kind](const Row& row, Writes& writes) {
        if (kind == CellKind::Number) {
            writes[key] = row.Int(0);
        } else {
            writes[key] = row.Bool(0);
        }
    });
}

}  // namespace

void DBInitilizer::Initilize() {
    if (Store().getBool(StoreKeys::kIsDbOpened)) return;

    {
        LegacyFiles files;
        bubblesTableCallback(files);
        scoresTableCallback(files);
        reviewData(files);
        gameDataTableCallback(files);
        indexesTableCallback(files);
        totalScoreTableCallback(files);
        levelsTableCallback(files);
        openLevelsTableCallback(files);
        dataTableCallback(files);
        flurryTableCallback(files);
    }

    // Whatever came of it: a second import would overwrite newer progress.
    Store().setBool(StoreKeys::kIsDbOpened, true);
    Store().flush();
}

void DBInitilizer::bubblesTableCallback(LegacyFiles& files) {
    const LegacyTable table(files, HostSettings::LegacyPath(kMainDatabase), "BubblesTable");
    Writes writes;
    const bool read = table.ReadRows([&writes](const LegacyTable::Row& cells) {
        const Row row{cells};
        const int boardRow = row.Int(kBubbleRow);
        const int boardColumn = row.Int(kBubbleColumn);
        // Any other cell would only weigh on every later start.
        if (ClassicBoard::Holds(boardRow, boardColumn)) {
            writes[StoreKeys::Bubble(boardRow, boardColumn)] = row.Int(kBubbleColor);
        }
    });
    if (!read) return;
    if (table.GetRows() > 0) writes[StoreKeys::kGameSaved] = true;
    Apply(writes);
}

void DBInitilizer::scoresTableCallback(LegacyFiles& files) {
    ImportRows(files, kMainDatabase, "ScoresTable", {kBestScore},
               [](const Row& row, Writes& writes) { writes[StoreKeys::kTopScore] = row.Int(kBestScore); });
}

void DBInitilizer::reviewData(LegacyFiles& files) {
    ImportFirstCell(files, kMainDatabase, "ReviewData", StoreKeys::kShowRatingScene, CellKind::Flag);
}

void DBInitilizer::gameDataTableCallback(LegacyFiles& files) {
    ImportRows(files, kMainDatabase, "GameDataTable", {kScore, kMaxLives, kLives, kSoundIsOn},
               [](const Row& row, Writes& writes) {
                   writes[StoreKeys::kCurrScore] = row.Int(kScore);
                   writes[StoreKeys::kMaxLifeLevel] = row.Int(kMaxLives);
                   writes[StoreKeys::kCurrentLifeLevel] = row.Int(kLives);
                   writes[StoreKeys::kIsSound] = row.Bool(kSoundIsOn);
               });
}

void DBInitilizer::indexesTableCallback(LegacyFiles& files) {
    ImportRows(files, kMainDatabase, "IndexesTable", {}, [](const Row& row, Writes& writes) {
        const bool isAboutTheTotal = row.cells.GetIndex() < kReachTotalRows;
        writes[isAboutTheTotal ? StoreKeys::kReachTotalIndex : StoreKeys::kCertainScoreIndex] = row.Int(0);
    });
}

void DBInitilizer::totalScoreTableCallback(LegacyFiles& files) {
    ImportFirstCell(files, kMainDatabase, "TotalScoreTable", StoreKeys::kTotalGameScore, CellKind::Number);
}

// The game type and the open level are what SharedMembers stores; Initilize flushes them with the guard.
void DBInitilizer::levelsTableCallback(LegacyFiles& files) {
    ImportFirstCell(files, kLevelDatabase, "LevelsTable", StoreKeys::kCurrGameType, CellKind::Number);
}

void DBInitilizer::openLevelsTableCallback(LegacyFiles& files) {
    ImportFirstCell(files, kLevelDatabase, "OpenLevelsTable", StoreKeys::kCurrentOpenLevel, CellKind::Number);
}

void DBInitilizer::dataTableCallback(LegacyFiles& files) {
    ImportFirstCell(files, kAdditionalDatabase, "DataTable", StoreKeys::kColorBlind, CellKind::Flag);
}

void DBInitilizer::flurryTableCallback(LegacyFiles& files) {
    ImportFirstCell(files, kAdditionalDatabase, "FlurryTable", StoreKeys::kOriginalBubbles, CellKind::Flag);
}
