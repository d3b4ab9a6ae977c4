#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "board/BallRope.h"

/// Owns the ropes of one board and finds them by bubble. A freed rope is left to fall for a while before it is deleted.
class BallRopeManager {
public:
    BallRopeManager(PhysicsWorld* world, engine::Node* segmentNode, engine::Node* tieNode);

    /// Connects the manager to a game's rules, before the first rope: their board, which outlives the manager, and
    /// what they do with an avatar that hung on a freed rope.
    void SetRules(BoardProtocol* board, std::function<void(Ball*)> handleAvatarFalling);

    void addRope(Ball* from, Ball* to);
    /// The bubble leaves the board: all its ropes come loose and are freed.
    void BallRemoved(Ball* ball);
    /// The bubble drops: its first rope holds it and is returned, and the others are freed. Null without a rope.
    BallRope* BallShouldFall(Ball* ball);
    void FreeRope(BallRope* rope);

    /// A freed rope leaves a null in its place.
    std::vector<BallRope*> GetRopesForBall(const Ball* ball) const;

private:
    void CutLoose(BallRope& rope);
    void DropBubbleHungOn(engine::PhysicsSprite& tie);

    engine::RefPtr<PhysicsWorld> m_oWorld;
    engine::RefPtr<engine::Node> m_oSegmentNode;
    engine::RefPtr<engine::Node> m_oTieNode;
    BoardProtocol* m_oBoard = nullptr;
    std::function<void(Ball*)> m_fnHandleAvatarFalling;
    std::vector<std::unique_ptr<BallRope>> m_vecRopes;
    std::map<int, std::vector<BallRope*>> m_mapRopesByUID;
};
