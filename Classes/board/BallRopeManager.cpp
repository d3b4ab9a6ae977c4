/*
 * Files each rope under the UIDs of both its bubbles and owns it until it has fallen away.
 * Removing a bubble cuts all its ropes; dropping one lets it swing on a single rope and cuts the
 * rest. Cutting clears the rope from the lookup at once, while the rope itself lives on until its
 * timer deletes it.
 */
#include "board/BallRopeManager.h"

#include <algorithm>

#include "board/Ball.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float kSecondsToFallAway = 30;

}  // namespace

BallRopeManager::BallRopeManager(PhysicsWorld* world, Node* segmentNode, Node* tieNode)
    : m_oWorld(world), m_oSegmentNode(segmentNode), m_oTieNode(tieNode) {}

void BallRopeManager::SetRules(BoardProtocol* board, std::function<void(Ball*)> handleAvatarFalling) {
    m_oBoard = board;
    m_fnHandleAvatarFalling = std::move(handleAvatarFalling);
}

void BallRopeManager::addRope(Ball* from, Ball* to) {
    if (!verify(m_oBoard, "a rope needs the rules' board: call SetRules first")) return;
    // Equal cells would give a length of zero and no segment for RunAfter to use.
    if (!verify(from->GetCell() != to->GetCell(), "a rope needs two different cells")) return;

    m_vecRopes.push_back(std::make_unique<BallRope>(m_oWorld, from, to, m_oSegmentNode, m_oTieNode, m_oBoard));
    for (const Ball* ball : {from, to}) {
        m_mapRopesByUID[ball->GetUID()].push_back(m_vecRopes.back().get());
    }
}

void BallRopeManager::BallRemoved(Ball* ball) {
    // The list is a copy, so the nulls that FreeRope writes into the map do not disturb the loop.
    for (BallRope* rope : GetRopesForBall(ball)) {
        if (rope) CutLoose(*rope);
    }
}

BallRope* BallRopeManager::BallShouldFall(Ball* ball) {
    BallRope* holding = nullptr;
    for (BallRope* rope : GetRopesForBall(ball)) {
        if (!rope) continue;
        if (holding) {
            CutLoose(*rope);
        } else {
            holding = rope;
            rope->BallShouldFall(ball);
        }
    }
    return holding;
}

void BallRopeManager::FreeRope(BallRope* rope) {
    const auto isThisRope = [rope](const std::unique_ptr<BallRope>& owned) { return owned.get() == rope; };
    if (std::ranges::none_of(m_vecRopes, isThisRope)) return;

    DropBubbleHungOn(*rope->GetFromPhysics());
    DropBubbleHungOn(*rope->GetToPhysics());
    for (auto& [uid, ropes] : m_mapRopesByUID) {
        std::ranges::replace(ropes, rope, nullptr);
    }

    // The timer runs on a segment of a rope that the manager owns, so it stops if the manager goes
    // first, and `this` is valid whenever it fires.
    rope->RunAfter(kSecondsToFallAway, [this, isThisRope] { std::erase_if(m_vecRopes, isThisRope); });
}

std::vector<BallRope*> BallRopeManager::GetRopesForBall(const Ball* ball) const {
    const auto entry = m_mapRopesByUID.find(ball->GetUID());
    return entry == m_mapRopesByUID.end() ? std::vector<BallRope*>() : entry->second;
}

void BallRopeManager::CutLoose(BallRope& rope) {
    rope.DestroyRope();
    FreeRope(&rope);
}

// A caller hangs a bubble on a tie by making it the user data of the tie's body.
void BallRopeManager::DropBubbleHungOn(PhysicsSprite& tie) {
    auto* ball = reinterpret_cast<Ball*>(tie.getBody()->GetUserData().pointer);
    if (!ball) return;
    // Comes before the detaching, so the handler is given the ball with its board still set.
    if (IsAvatar(ball->GetColor())) m_fnHandleAvatarFalling(ball);
    ball->SetBoard(nullptr);
}
