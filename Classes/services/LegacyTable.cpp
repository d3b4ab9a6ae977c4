/*
 * Opens a legacy table through its private copy, checks that it is a plain stored table and counts
 * its rows by running the whole query once; ReadRows() then runs the same prepared statement again
 * to hand them over. Both passes go through Step(). The row count stays 0 whenever a check or the
 * counting pass fails, and ReadRows() takes that 0 as nothing to read. Once the copy is open,
 * SQLite's errors end in LogFailure(), which also lets the shared LegacyFiles judge whether the
 * device is at fault.
 */
#include "services/LegacyTable.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

using namespace engine;

// SQLite leaves the result for a column out of range undefined, hence the check. The text belongs
// to the statement and lasts only until its next step or reset, so a callback that wants it for
// longer must copy it.
const char* LegacyTable::Row::GetCell(int column) const {
    if (column < 0 || column >= m_nColumns) return nullptr;
    return reinterpret_cast<const char*>(sqlite3_column_text(&m_oQuery, column));
}

LegacyTable::LegacyTable(LegacyFiles& files, const std::string& file, const char* name)
    : m_oFiles(files), m_sName(name), m_sFile(file) {
    LegacyFiles::Connection connection = files.Open(file);
    if (!connection.database) {
        log("open database failed,  number{}", connection.code);
        return;
    }
    // Set before the table is looked at, so WasOpened() is true even when the table is missing or
    // turned down.
    m_bOpened = true;
    m_oDatabase = std::move(connection.database);
    if (!IsStoredTable()) return;

    sqlite3_stmt* query = nullptr;
    const std::string text = fmt::format("select * from {}", name);
    sqlite3_prepare_v2(m_oDatabase.get(), text.c_str(), -1, &query, nullptr);
    m_oQuery.reset(query);
    // The rows are counted first, as the count is logged before them. A read that fails gives no row at all.
    int rows = 0;
    if (!m_oQuery || !Step([&rows](const Row&) { ++rows; })) {
        LogFailure();
        return;
    }
    m_nRows = rows;
    // A table without rows reports no columns either, whatever its schema declares.
    m_nColumns = rows > 0 ? sqlite3_column_count(query) : 0;
}

bool LegacyTable::ReadRows(const std::function<void(const Row&)>& readRow) const {
    // The test for 0 rows also keeps Step() from running on a null statement, since a failed
    // prepare leaves the count at 0.
    if (m_nRows == 0 || Step(readRow)) return true;
    LogFailure();
    return false;
}

bool LegacyTable::IsStoredTable() const {
    sqlite3_stmt* handle = nullptr;
    // In SQLite's table_xinfo, hidden is 2 for a generated column computed on reading and 3 for a
    // stored one, which passes here.
    sqlite3_prepare_v2(m_oDatabase.get(),
                       "select type, (select count(*) from pragma_table_xinfo(?1, 'main') where hidden = 2) "
                       "from pragma_table_list(?1) where schema = 'main'",
                       -1, &handle, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeQuery> query(handle);
    if (!query || sqlite3_bind_text(handle, 1, m_sName, -1, SQLITE_STATIC) != SQLITE_OK) {
        LogFailure();
        return false;
    }
    const int code = sqlite3_step(handle);
    // A table that is not there reads as empty, and needs no word.
    if (code == SQLITE_DONE) return false;
    if (code != SQLITE_ROW) {
        LogFailure();
        return false;
    }
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(handle, 0));
    if (!type || std::string_view(type) != "table") {
        logWarning("{} in {} is not a stored table but of the kind {}, and is not read", m_sName, escapeForLog(m_sFile),
                   escapeForLog(type ? type : "unknown"));
        return false;
    }
    // A value computed as it is read may take any time, which nothing can cut short.
    if (sqlite3_column_int(handle, 1) > 0) {
        logWarning("{} in {} computes columns as they are read, and is not read", m_sName, escapeForLog(m_sFile));
        return false;
    }
    return true;
}

bool LegacyTable::Step(const std::function<void(const Row&)>& readRow) const {
    sqlite3_stmt* query = m_oQuery.get();
    sqlite3_reset(query);
    const int columns = sqlite3_column_count(query);
    int code = SQLITE_OK;
    for (int index = 0; (code = sqlite3_step(query)) == SQLITE_ROW; ++index) {
        readRow(Row(*query, columns, index));
    }
    // Rows handed over before a failure are not taken back: if the third step fails, the callback
    // has already seen rows 0 and 1.
    return code == SQLITE_DONE;
}

void LegacyTable::LogFailure() const {
    // SQLite's word may quote what the file's schema holds.
    const std::string word = escapeForLog(sqlite3_errmsg(m_oDatabase.get()));
    if (m_oFiles.NoteFailure(sqlite3_extended_errcode(m_oDatabase.get()))) {
        // SQLite's word does not say what the system found wrong, such as a full disk.
        const int cause = sqlite3_system_errno(m_oDatabase.get());
        logWarning("{} in {} cannot be read on this device now ({}{}{}): the import waits for a later start", m_sName,
                   escapeForLog(m_sFile), word, cause != 0 ? ": " : "", cause != 0 ? std::strerror(cause) : "");
    } else {
        logWarning("{} in {} cannot be read: {}", m_sName, escapeForLog(m_sFile), word);
    }
}

void LegacyTable::FinalizeQuery::operator()(sqlite3_stmt* query) const {
    sqlite3_finalize(query);
}
