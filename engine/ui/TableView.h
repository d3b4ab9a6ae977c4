#pragma once

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

/// Supplies the cells of a TableView, which are all of one size.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int getCellCount() const = 0;
    virtual Size getCellSize() const = 0;
    /// Asked each time the cell comes into view. The table places it by its lower-left corner.
    virtual RefPtr<Node> makeCell(TableView& table, int index) = 0;
};

/// A vertical scroll view over a column of cells, the first at the bottom. Only the cells in view exist.
class TableView : public ScrollView {
public:
    /// The data source must outlive the table.
    static TableView* create(TableViewDataSource& source, Size viewSize);
    TableView(TableViewDataSource& source, Size viewSize);

    /// A cell that has left the view, as it was then, for the data source to fill again; null when there is none.
    RefPtr<Node> dequeueCell();
    /// Null while that cell is out of view.
    Node* getCell(int index) const;

protected:
    void onOffsetChanged() override { showCellsInView(); }

private:
    void showCellsInView();

    TableViewDataSource& m_source;
    std::map<int, RefPtr<Node>> m_cellsInView;
    std::vector<RefPtr<Node>> m_spareCells;
};

}  // namespace engine
