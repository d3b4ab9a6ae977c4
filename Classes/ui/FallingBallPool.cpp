/*
 * Keeps a list of physics balls for reuse. Borrow() marks free entries as lent and shows their
 * sprites; GiveBack() puts body and sprite back to rest and frees the entry. The constructor must
 * fill the list before it reads the damping of the first ball, which GiveBack() later restores.
 */
#include "ui/FallingBallPool.h"

#include <algorithm>

#include "shared/SharedMembers.h"

using namespace engine;

FallingBallPool::FallingBallPool(PhysicsWorld* world, BubblesNode* batch) : m_oWorld(world), m_oBatch(batch) {
    while (GetSize() < kInitialSize) {
        Grow();
    }
    m_fRestingDamping = m_mapFallingBalls.front().ball->GetBody()->GetLinearDamping();
}

std::vector<Ball*> FallingBallPool::Borrow(int count) {
    std::vector<Ball*> balls;
    for (int index = 0; std::ssize(balls) < count; ++index) {
        // Reaching the end means that too few were free. The new entry is free, so the search goes
        // on with it: with 30 free balls, a request for 32 grows the pool twice.
        if (index == GetSize()) Grow();
        // Taken only after Grow(), which may move the entries in memory.
        Entry& entry = m_mapFallingBalls[index];
        // Marks the entry as lent in either case, and skips it if it already was.
        if (std::exchange(entry.isLent, true)) continue;
        entry.ball->GetSprite()->setVisible(true);
        balls.push_back(entry.ball);
    }
    return balls;
}

void FallingBallPool::GiveBack(Ball& ball) {
    b2Body& body = *ball.GetBody();
    body.SetType(b2_staticBody);
    body.SetLinearDamping(m_fRestingDamping);
    ball.GetSprite()->SetUsePhysics(false);
    body.SetAwake(false);
    ball.GetSprite()->setVisible(false);
    ball.setNone();

    const auto entry =
        std::ranges::find_if(m_mapFallingBalls, [&ball](const Entry& each) { return each.ball == &ball; });
    if (entry == m_mapFallingBalls.end()) {
        // A ball that the pool did not create joins it as a free entry.
        m_mapFallingBalls.push_back({&ball});
    } else {
        entry->isLent = false;
    }
}

void FallingBallPool::GiveBackAll() {
    for (const Entry& entry : m_mapFallingBalls) {
        entry.ball->GetSprite()->stopAllActions();
        // Each of these balls is found in the list, so GiveBack() does not append to it during the
        // loop.
        GiveBack(*entry.ball);
    }
}

int FallingBallPool::CountFree() const {
    return static_cast<int>(std::ranges::count(m_mapFallingBalls, false, &Entry::isLent));
}

void FallingBallPool::Grow() {
    const float width = SharedMembers::getInstance()->GetBallWidth();
    m_mapFallingBalls.push_back({make<Ball>(m_oWorld, 0.f, 0.f, width, width, BallColor::None)});
    m_oBatch->addBubble(m_mapFallingBalls.back().ball);
}
