/*
 * Puts an animated doll on a bubble and takes it off again. Each doll sits in a holder node that
 * the board moves as the bubble's follower, while the map finds the doll by the ball's identity
 * rather than by its address. Removal has to undo both the follower and the map entry.
 */
#include "board/DollsBubbleManager.h"

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Armature.h"

using namespace engine;

namespace {

constexpr const char* kDollArmature = "treasure_babybubble";
constexpr double kBubbleToDollScale = 3.4;
constexpr Point kDollAnchor{0.5f, 0.52f};
constexpr float kShortestPause = 1.8f;
constexpr int kPauseLengths = 3;

ActionPtr RandomPause() {
    return delay(kShortestPause + randomBelow(kPauseLengths));
}

}  // namespace

DollsBubbleManager::DollsBubbleManager(Node* parent, BoardProtocol* board) : m_oParent(parent), m_oBoard(board) {}

void DollsBubbleManager::addDollbuble(Ball* ball) {
    if (isDoll(ball)) return;
    if (!m_oDollsNode) {
        m_oDollsNode = Node::create();
        m_oParent->addChild(m_oDollsNode);
    }

    Armature* doll = Armature::create(kDollArmature);
    // A bubble scaled to 0.68 gets a doll scaled to 0.2.
    doll->setScale(static_cast<float>(ball->GetSprite()->getScale() / kBubbleToDollScale));
    doll->setAnchorPoint(kDollAnchor);

    Node* holder = Node::create();
    holder->addChild(doll);
    m_oDollsNode->addChild(holder);
    m_oBoard->addFollower(ball, holder, /*removeOnExplode=*/true, /*removeOnFall=*/false);

    m_mapDolls[ball->GetUID()] = doll;
    runRandomBlink(doll);
}

void DollsBubbleManager::BallRemoved(Ball* ball) {
    // Extracting drops the map entry first, while the extracted handle keeps the doll referenced
    // until RemoveDoll is done. A ball without a doll yields an empty handle.
    if (const auto entry = m_mapDolls.extract(ball->GetUID())) RemoveDoll(entry.key(), *entry.mapped());
}

void DollsBubbleManager::clear() {
    for (const auto& [uid, doll] : m_mapDolls) {
        RemoveDoll(uid, *doll);
    }
    m_mapDolls.clear();
}

bool DollsBubbleManager::isDoll(const Ball* ball) const {
    return m_mapDolls.contains(ball->GetUID());
}

void DollsBubbleManager::runRandomBlink(Armature* doll) {
    const auto rest = [doll] { doll->play("idle"); };
    const auto fidget = [doll] {
        doll->play(randomBelow(2) == 1 ? "cry" : "fly");
        runRandomBlink(doll);
    };
    // Each pause lasts 1.8, 2.8 or 3.8 seconds. The last step queues a new sequence, which is what
    // keeps the cycle going.
    doll->runAction(sequence({RandomPause(), call(rest), RandomPause(), call(fidget)}));
}

void DollsBubbleManager::RemoveDoll(int uid, Armature& doll) {
    // The holder is known only as the doll's parent, so this must come before the doll leaves it.
    m_oBoard->stopFollower(uid, doll.getParent());
    doll.removeFromParent();
}
