/*
 * Owns the sprite batch that the balls' sprites are drawn in, with its capacity worked out once
 * from the grid's size.
 */
#include "board/BubblesNode.h"

#include "board/Ball.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr int kSpritesPerCell = 7;
constexpr int kSpareCells = 3;

}  // namespace

BubblesNode::BubblesNode() {
    const SharedMembers& metrics = *SharedMembers::getInstance();
    // With 10 columns and 12 rows this makes 123 cells, and so room for 861 sprites.
    const int cells = metrics.GetTotalColumns() * metrics.GetTotalRows() + kSpareCells;
    m_oBatch = SpriteBatchNode::create(SharedFiles::getInstance()->GetBubblesImage(), kSpritesPerCell * cells);
    addChild(m_oBatch);
}

void BubblesNode::addBubble(Ball* ball) {
    m_oBatch->addChild(ball->GetSprite(), 0);
}
