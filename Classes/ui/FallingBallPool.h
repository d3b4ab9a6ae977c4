#pragma once

#include <vector>

#include "board/Ball.h"
#include "board/BubblesNode.h"

/// Lends the balls that tumble off the board, and takes them back once they are out of sight.
class FallingBallPool {
public:
    static constexpr int kInitialSize = 30;

    /// The balls are as wide as the board's, and are drawn in `batch`.
    FallingBallPool(PhysicsWorld* world, BubblesNode* batch);

    /// Grows the pool when too few are free, so a large drop never comes up short.
    std::vector<Ball*> Borrow(int count);
    void GiveBack(Ball& ball);
    /// Cuts every fall short.
    void GiveBackAll();

    int CountFree() const;
    int GetSize() const { return static_cast<int>(m_mapFallingBalls.size()); }

private:
    struct Entry {
        engine::RefPtr<Ball> ball;
        bool isLent = false;
    };

    void Grow();

    engine::RefPtr<PhysicsWorld> m_oWorld;
    engine::RefPtr<BubblesNode> m_oBatch;
    /// In order of creation: sorted by address, the balls would be lent differently from run to run.
    std::vector<Entry> m_mapFallingBalls;
    /// That of a new ball's body; a fall changes it.
    float m_fRestingDamping = 0;
};
