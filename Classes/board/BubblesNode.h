#pragma once

#include "engine/render/SpriteBatchNode.h"

class Ball;

/// Draws the balls that are added to it as one batch of the bubble sheet. Set the grid's size before making one.
class BubblesNode : public engine::Node {
public:
    static BubblesNode* create() { return engine::makeAutoreleased<BubblesNode>(); }
    BubblesNode();

    void addBubble(Ball* ball);
    /// Takes every ball's sprites out, as when the board is rebuilt.
    void RemoveAllBubbles() { m_oBatch->removeAllChildren(); }

private:
    engine::RefPtr<engine::SpriteBatchNode> m_oBatch;
};
