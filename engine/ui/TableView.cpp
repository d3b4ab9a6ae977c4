/*
 * Keeps alive just those cells whose rows meet the view. The constructor and each change of offset
 * run showCellsInView, which moves the cells that have left onto a spare list and asks the data
 * source for those that have come in. While it makes one, the source may take a spare back through
 * dequeueCell.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource& source, Size viewSize) {
    return makeAutoreleased<TableView>(source, viewSize);
}

TableView::TableView(TableViewDataSource& source, Size viewSize) : ScrollView(viewSize), m_source(source) {
    setDirection(Direction::Vertical);
    const Size cell = source.getCellSize();
    getContainer()->setContentSize({cell.width, cell.height * source.getCellCount()});
    showCellsInView();
}

RefPtr<Node> TableView::dequeueCell() {
    if (m_spareCells.empty()) return nullptr;
    RefPtr<Node> cell = std::move(m_spareCells.back());
    m_spareCells.pop_back();
    return cell;
}

Node* TableView::getCell(int index) const {
    const auto found = m_cellsInView.find(index);
    return found != m_cellsInView.end() ? found->second.get() : nullptr;
}

void TableView::showCellsInView() {
    const float cellHeight = m_source.getCellSize().height;
    if (cellHeight <= 0) return;
    // With cells 50 high, an offset of -120 and a view 200 high, the range runs from floor(120 /
    // 50) = 2 to floor(320 / 50) = 6.
    const auto indexAt = [&](float y) { return static_cast<int>(std::floor((y - getContentOffset().y) / cellHeight)); };
    const int first = std::max(indexAt(0), 0);
    const int last = std::min(indexAt(getContentSize().height), m_source.getCellCount() - 1);

    // Leaving cells are retired before new ones are made, so that makeCell can reuse them in the
    // same pass.
    std::erase_if(m_cellsInView, [&](const auto& entry) {
        const auto& [index, cell] = entry;
        if (index >= first && index <= last) return false;
        cell->removeFromParent();
        m_spareCells.push_back(cell);
        return true;
    });
    for (int index = first; index <= last; ++index) {
        if (m_cellsInView.contains(index)) continue;
        const RefPtr<Node> cell = m_source.makeCell(*this, index);
        cell->setAnchorPoint(kAnchorLowerLeft);
        cell->setPosition({0, index * cellHeight});
        getContainer()->addChild(cell, index);
        m_cellsInView.emplace(index, cell);
    }
}

}  // namespace engine
