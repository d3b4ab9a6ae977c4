#pragma once

#include <memory>
#include <string>

/// One table of a legacy database, read whole. It is empty when the file or the table cannot be read.
class LegacyTable {
public:
    /// `name` goes into the query as it is, so it is never outside text.
    LegacyTable(const std::string& file, const char* name);

    bool WasOpened() const { return m_bOpened; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }

    /// Rows and columns count from 0. Null for a NULL cell, and for a column that the table does not have.
    const char* GetCell(int row, int column) const;

private:
    struct FreeTable {
        void operator()(char** cells) const;
    };

    std::unique_ptr<char*[], FreeTable> m_oCells;
    int m_nRows = 0;
    int m_nColumns = 0;
    bool m_bOpened = false;
};
