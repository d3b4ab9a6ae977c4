#pragma once

#include <map>

#include "engine/core/RefPtr.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine
class Ball;
class BoardProtocol;

/// Keeps the dolls of one board: small animated characters that ride on a bubble until it bursts or falls. The screen
/// loads their animation, "treasure_babybubble.ExportJson", beforehand.
class DollsBubbleManager {
public:
    DollsBubbleManager(engine::Node* parent, BoardProtocol* board);

    void addDollbuble(Ball* ball);
    /// Takes the bubble's doll away, if it has one.
    void BallRemoved(Ball* ball);
    void clear();

    /// The number of dolls on the board.
    int getAllDolls() const { return static_cast<int>(m_mapDolls.size()); }
    bool isDoll(const Ball* ball) const;

    /// Starts a doll's idle cycle, which goes on until its actions are stopped.
    static void runRandomBlink(engine::Armature* doll);

private:
    void RemoveDoll(int uid, engine::Armature& doll);

    engine::Node* m_oParent;
    BoardProtocol* m_oBoard;
    engine::RefPtr<engine::Node> m_oDollsNode;
    std::map<int, engine::RefPtr<engine::Armature>> m_mapDolls;
};
