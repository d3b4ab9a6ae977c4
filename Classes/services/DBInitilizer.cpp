#include "services/DBInitilizer.h"

#include <functional>
#include <initializer_list>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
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
/// Of one cell in the log. The earlier game kept numbers and short words.
constexpr std::size_t kMostLoggedCellBytes = 200;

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
/// nothing, and the import's, kept back until every table has been read. The last write of a key wins.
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

}  // namespace

/// The copies, in the folder of the store, and what the tables have given so far.
struct LegacyImport {
    LegacyFiles files{Store().getFolder()};
    Writes writes;
};

namespace {

/// Imports the rows in turn, so that the last one wins, and logs the table's size and the given cells of each row, up
/// to a limit.
void ImportRows(LegacyImport& import, const char* database, const char* name, std::initializer_list<int> loggedColumns,
                const std::function<void(const Row&, Writes&)>& importRow) {
    const LegacyTable table(import.files, HostSettings::LegacyPath(database), name);
    if (!table.WasOpened()) return;

    log("CAAAR {} {} {}", name, table.GetRows(), table.GetColumns());
    Writes writes;
    const bool read = table.ReadRows([&](const LegacyTable::Row& cells) {
        if (cells.GetIndex() < kMaxLoggedRows) {
            for (const int column : loggedColumns) {
                const char* cell = cells.GetCell(column);
                log("CAAAR {} {}", name, escapeForLog(cell ? cell : "", kMostLoggedCellBytes));
            }
        }
        importRow({cells}, writes);
    });
    if (table.GetRows() > kMaxLoggedRows && !std::empty(loggedColumns)) {
        log("CAAAR {}: {} more rows, which are not logged", name, table.GetRows() - kMaxLoggedRows);
    }
    // No two tables write one key.
    if (read) import.writes.merge(writes);
}

/// How the one value of a table is read.
enum class CellKind { Number, Flag };

/// Imports a table that keeps its one value in the first column into one key.
void ImportFirstCell(LegacyImport& import, const char* database, const char* name, const char* key, CellKind kind) {
    ImportRows(import, database, name, {0}, [key, kind](const Row& row, Writes& writes) {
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

    Writes writes;
    {
        LegacyImport import;
        for (const auto importTable : {bubblesTableCallback, scoresTableCallback, reviewData, gameDataTableCallback,
                                       indexesTableCallback, totalScoreTableCallback, levelsTableCallback,
                                       openLevelsTableCallback, dataTableCallback, flurryTableCallback}) {
            importTable(import);
            // Nothing is written and the guard stays down: a later start reads all of the saves, where writing these
            // now and the rest then would lose what was played in between.
            if (import.files.HasFailedOnThisDevice()) return;
        }
        writes = std::move(import.writes);
    }
    Apply(writes);

    // Whatever the files held: a second import would overwrite newer progress.
    Store().setBool(StoreKeys::kIsDbOpened, true);
    Store().flush();
}

void DBInitilizer::bubblesTableCallback(LegacyImport& import) {
    const LegacyTable table(import.files, HostSettings::LegacyPath(kMainDatabase), "BubblesTable");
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
    import.writes.merge(writes);
}

void DBInitilizer::scoresTableCallback(LegacyImport& import) {
    ImportRows(import, kMainDatabase, "ScoresTable", {kBestScore},
               [](const Row& row, Writes& writes) { writes[StoreKeys::kTopScore] = row.Int(kBestScore); });
}

void DBInitilizer::reviewData(LegacyImport& import) {
    ImportFirstCell(import, kMainDatabase, "ReviewData", StoreKeys::kShowRatingScene, CellKind::Flag);
}

void DBInitilizer::gameDataTableCallback(LegacyImport& import) {
    ImportRows(import, kMainDatabase, "GameDataTable", {kScore, kMaxLives, kLives, kSoundIsOn},
               [](const Row& row, Writes& writes) {
                   writes[StoreKeys::kCurrScore] = row.Int(kScore);
                   writes[StoreKeys::kMaxLifeLevel] = row.Int(kMaxLives);
                   writes[StoreKeys::kCurrentLifeLevel] = row.Int(kLives);
                   writes[StoreKeys::kIsSound] = row.Bool(kSoundIsOn);
               });
}

void DBInitilizer::indexesTableCallback(LegacyImport& import) {
    ImportRows(import, kMainDatabase, "IndexesTable", {}, [](const Row& row, Writes& writes) {
        const bool isAboutTheTotal = row.cells.GetIndex() < kReachTotalRows;
        writes[isAboutTheTotal ? StoreKeys::kReachTotalIndex : StoreKeys::kCertainScoreIndex] = row.Int(0);
    });
}

void DBInitilizer::totalScoreTableCallback(LegacyImport& import) {
    ImportFirstCell(import, kMainDatabase, "TotalScoreTable", StoreKeys::kTotalGameScore, CellKind::Number);
}

// The game type and the open level are what SharedMembers stores; Initilize flushes them with the guard.
void DBInitilizer::levelsTableCallback(LegacyImport& import) {
    ImportFirstCell(import, kLevelDatabase, "LevelsTable", StoreKeys::kCurrGameType, CellKind::Number);
}

void DBInitilizer::openLevelsTableCallback(LegacyImport& import) {
    ImportFirstCell(import, kLevelDatabase, "OpenLevelsTable", StoreKeys::kCurrentOpenLevel, CellKind::Number);
}

void DBInitilizer::dataTableCallback(LegacyImport& import) {
    ImportFirstCell(import, kAdditionalDatabase, "DataTable", StoreKeys::kColorBlind, CellKind::Flag);
}

void DBInitilizer::flurryTableCallback(LegacyImport& import) {
    ImportFirstCell(import, kAdditionalDatabase, "FlurryTable", StoreKeys::kOriginalBubbles, CellKind::Flag);
}
