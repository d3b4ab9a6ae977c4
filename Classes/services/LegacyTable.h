#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/LegacyFiles.h"

struct sqlite3_stmt;

/// One table of a legacy database, read row by row from its private copy. It is empty when the file or the table
/// cannot be read, when it does not simply hold its values (a view, or a column computed as it is read, may take for
/// ever), and when its rows cannot all be read within the time and the sizes that the import allows. When this device
/// keeps it from being read, the files say so.
class LegacyTable {
public:
    /// The row in hand while the rows are read.
    class Row {
    public:
        /// From 0.
        int GetIndex() const { return m_nIndex; }
        /// Columns count from 0. Null for a NULL cell, and for a column that the table does not have.
        const char* GetCell(int column) const;

    private:
        friend class LegacyTable;
        Row(sqlite3_stmt& query, int columns, int index) : m_oQuery(query), m_nColumns(columns), m_nIndex(index) {}

        sqlite3_stmt& m_oQuery;
        int m_nColumns;
        int m_nIndex;
    };

    /// `name` goes into the query as it is, so it is never outside text.
    LegacyTable(LegacyFiles& files, const std::string& file, const char* name);

    bool WasOpened() const { return m_bOpened; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }

    /// Hands over the rows in order. False when they could not all be read again, which only running out of time can
    /// bring about.
    bool ReadRows(const std::function<void(const Row&)>& readRow) const;

private:
    struct FinalizeQuery {
        void operator()(sqlite3_stmt* query) const;
    };

    bool IsStoredTable() const;
    bool Step(const std::function<void(const Row&)>& readRow) const;
    /// Logs why the table cannot be read, and tells the files when that is this device's fault.
    void LogFailure() const;

    LegacyFiles& m_oFiles;
    const char* m_sName;
    std::string m_sFile;
    LegacyFiles::Database m_oDatabase;
    std::unique_ptr<sqlite3_stmt, FinalizeQuery> m_oQuery;
    int m_nRows = 0;
    int m_nColumns = 0;
    bool m_bOpened = false;
};
