/*
 * Sets up what the board tests share: a physics world, a batch node on stage and a grid with a
 * ball in every cell. The metrics are a single shared instance, so the constructor wipes them
 * before filling them in, and it makes the batch before the grid because BuildGrid adds the balls
 * to it. Tests then turn empty cells into bubbles with Put and call the board directly.
 */
#pragma once

#include <memory>

#include "board/Ball.h"
#include "board/BubblesNode.h"
#include "board/DollsBubbleManager.h"
#include "board/PuzzleBoardProtocol.h"
#include "engine/render/SpriteFrameCache.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "tests/support/EngineTest.h"

/// A board that is nothing but its registry and its grid.
struct BareBoard : PuzzleBoardProtocol {
    BallGrid& GetBubbles() override { return grid; }
    BallRopeManager* GetRopeManager() override { return nullptr; }
    DollsBubbleManager* GetDollsBubbleManager() override { return dolls.get(); }

    BallGrid grid;
    std::unique_ptr<DollsBubbleManager> dolls;
};

/// An empty board of 11 by 20 on stage, which spans the default screen as the puzzle screen's does.
class BoardTest : public EngineTest {
protected:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 20;
    // Eleven columns and half a ball more span the 720 points of the screen, which makes a ball
    // about 62.61 wide.
    static constexpr float kWidth = 720 / 11.5f;

    BoardTest() {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SharedFiles::getInstance()->GetBubblesPlist());
        m_metrics = {};
        m_metrics.SetTotalColumns(kColumns);
        m_metrics.SetTotalRows(kRows);
        m_metrics.SetInitRows(12);
        m_metrics.SetBallWidth(kWidth);
        m_metrics.SetTopHeight(1280 - kRowPitch * kWidth);
        CentreGridInWindow();
        m_batch = show(BubblesNode::create());
        BuildGrid(kRows);
    }

    // Replaces the whole grid, so bubbles set with Put beforehand are no longer on the board. The
    // row count in the metrics stays as it was, which lets a test make the two differ.
    void BuildGrid(int rows) {
        m_board.grid.clear();
        for (int row = 0; row < rows; ++row) {
            for (Ball* ball : m_board.grid.emplace_back(MakeEmptyRow(m_world, row))) {
                ball->SetBoard(&m_board);
                m_batch->addBubble(ball);
            }
        }
    }

    // Recolours the ball that already sits in the cell, so the cell must lie within the grid: the
    // lookup gives null outside it.
    Ball* Put(Cell cell, BallColor color = BallColor::Red) {
        Ball* ball = m_board.GetBubbleAt(cell);
        ball->SetColor(color);
        ball->updateSprite();
        return ball;
    }

    engine::RefPtr<Ball> MakeLooseBall(BallColor color) {
        return engine::make<Ball>(m_world, 100, 100, kWidth, kWidth, color);
    }

    // The batch is the parent of the node, so a test that has the node removed needs a reference
    // of its own to look at it afterwards.
    engine::Node* AddNode() {
        engine::Node* node = engine::Node::create();
        m_batch->addChild(node);
        return node;
    }

    SharedMembers& m_metrics = *SharedMembers::getInstance();
    engine::RefPtr<PhysicsWorld> m_world = engine::make<PhysicsWorld>();
    engine::RefPtr<BubblesNode> m_batch;
    // Declared last and so destroyed first, while the batch and the world still exist.
    BareBoard m_board;
};

MATCHER_P(IsNear, point, "") {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ") and not (" << point.x << ", " << point.y << ")";
    return arg.distanceTo(point) < 0.01f;
}

inline void PrintTo(Cell cell, std::ostream* out) {
    *out << "row " << cell.row << ", column " << cell.column;
}
