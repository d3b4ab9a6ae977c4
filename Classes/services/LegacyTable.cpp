#include "services/LegacyTable.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

LegacyTable::LegacyTable(const std::string& file, const char* name) {
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(handle, sqlite3_close);
    if (code != SQLITE_OK) {
        engine::log("open database failed,  number{}", code);
        return;
    }
    m_bOpened = true;

    char** cells = nullptr;
    const std::string query = fmt::format("select * from {}", name);
    sqlite3_get_table(handle, query.c_str(), &cells, &m_nRows, &m_nColumns, nullptr);
    m_oCells.reset(cells);
}

const char* LegacyTable::GetCell(int row, int column) const {
    // The cells come after one row of column names.
    return column < m_nColumns ? m_oCells[(row + 1) * m_nColumns + column] : nullptr;
}

void LegacyTable::FreeTable::operator()(char** cells) const {
    sqlite3_free_table(cells);
}
