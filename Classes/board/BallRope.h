#pragma once

#include <functional>
#include <vector>

#include "board/PhysicsWorld.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Node;
class PhysicsSprite;
}  // namespace engine
class Ball;
class BoardProtocol;

/// A rope between two bubbles: a chain of jointed segments, with a tie riding on the bubble at each end. It collides
/// with nothing.
class BallRope {
public:
    /// Values of GetIsTense, which counts the ends that have been let go.
    static constexpr int kTied = 0;
    static constexpr int kHanging = 1;
    static constexpr int kLoose = 2;

    /// The board outlives the rope.
    BallRope(PhysicsWorld* world, Ball* from, Ball* to, engine::Node* segmentNode, engine::Node* tieNode,
             BoardProtocol* board);
    BallRope(const BallRope&) = delete;
    BallRope& operator=(const BallRope&) = delete;
    ~BallRope();

    /// Lets go of that bubble's end, which then hangs from the other.
    void BallShouldFall(const Ball* ball);
    /// Lets go of both ends.
    void DestroyRope();
    /// Runs `callback` in so many seconds, unless the rope has gone by then. The callback may delete the rope.
    void RunAfter(float seconds, std::function<void()> callback);

    /// The identity of the first bubble.
    int GetFrom() const { return m_oFrom.uid; }
    int GetIsTense() const { return m_nTension; }
    /// In cells; always even.
    int GetLength() const { return m_nLength; }
    engine::PhysicsSprite* GetFromPhysics() const { return m_oFrom.tie; }
    engine::PhysicsSprite* GetToPhysics() const { return m_oTo.tie; }

private:
    struct End {
        int uid = 0;
        engine::RefPtr<engine::PhysicsSprite> tie;
    };

    End Tie(Ball& ball, float radius, engine::Node& tieNode);
    void HangChain(float radius, engine::Node& segmentNode);
    b2Body* AddSegment(b2Vec2 position, float radius, engine::Node& segmentNode);
    void Join(b2Body* upper, b2Vec2 upperAnchor, b2Body* lower, b2Vec2 lowerAnchor);
    void LetGo(const End& end);
    void Dispose(engine::PhysicsSprite& sprite);

    engine::RefPtr<PhysicsWorld> m_oWorld;
    BoardProtocol* m_oBoard;
    int m_nLength;
    int m_nTension = kTied;
    End m_oFrom;
    End m_oTo;
    std::vector<engine::RefPtr<engine::PhysicsSprite>> m_vecSegments;
};
