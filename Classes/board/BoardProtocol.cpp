/*
 * Does the bookkeeping of a board: how many balls of each colour it has, which are special, which
 * ball carries a UID and which nodes follow it. Balls report their own changes here, while
 * followers are filed by UID, so that they can move on when a bubble passes to another ball.
 * movedBubbles therefore has to be called after the new ball has taken over the UID.
 */
#include "board/BoardProtocol.h"

#include <algorithm>

#include "board/Ball.h"
#include "board/DollsBubbleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

bool AddOnce(std::vector<Ball*>& list, Ball* ball) {
    if (std::ranges::find(list, ball) != list.end()) return false;
    list.push_back(ball);
    return true;
}

bool Remove(std::vector<Ball*>& list, Ball* ball) {
    return std::erase(list, ball) > 0;
}

}  // namespace

Ball* BoardProtocol::GetBubbleAtIndex(int row, int column) {
    // Rows past the total count as empty even if the grid holds them.
    return row < SharedMembers::getInstance()->GetTotalRows() ? FindInGrid(row, column) : nullptr;
}

Ball* BoardProtocol::FindInGrid(int row, int column) {
    const BallGrid& grid = GetBubbles();
    // The row is checked first, since the column's limit is read from that row.
    if (row < 0 || row >= std::ssize(grid) || column < 0 || column >= std::ssize(grid[row])) return nullptr;
    return grid[row][column];
}

void BoardProtocol::AddColor(BallColor color) {
    ++CountsFor(color)[color];
}

void BoardProtocol::DeleteColor(BallColor color) {
    ColorCounts& counts = CountsFor(color);
    const auto entry = counts.find(color);
    if (!verify(entry != counts.end(), "Bug")) return;
    // A colour leaves the map at zero, so GetNewColor can pick only from colours that are still
    // counted.
    if (--entry->second == 0) counts.erase(entry);
}

int BoardProtocol::GetTotalBubbles(BallColor color) const {
    const ColorCounts& counts = IsPlayable(color) ? m_mapPlayableCounts : m_mapOtherCounts;
    const auto entry = counts.find(color);
    return entry == counts.end() ? 0 : entry->second;
}

BallColor BoardProtocol::GetNewColor() const {
    if (m_mapPlayableCounts.empty()) return BallColor::None;
    // Draws among the distinct colours, not among the balls: with ten Red and one Green, it picks
    // one entry of two.
    return std::next(m_mapPlayableCounts.begin(), randomBelow(std::ssize(m_mapPlayableCounts)))->first;
}

void BoardProtocol::initColors() {
    m_mapPlayableCounts.clear();
    // Every replay brings a grid of new identities, which would pile up for as long as the screen lasts.
    std::erase_if(m_mapBallsByUID, [](const auto& entry) { return !entry.second.get(); });
}

bool BoardProtocol::AddIce(Ball* ball) {
    return AddOnce(m_vecIce, ball);
}

bool BoardProtocol::DeleteIce(Ball* ball) {
    return Remove(m_vecIce, ball);
}

bool BoardProtocol::AddBomb(Ball* ball) {
    return AddOnce(m_vecBombs, ball);
}

bool BoardProtocol::DeleteBomb(Ball* ball) {
    return Remove(m_vecBombs, ball);
}

bool BoardProtocol::AddSpreading(Ball* ball) {
    return AddOnce(m_vecSpreading, ball);
}

bool BoardProtocol::DeleteSpreading(Ball* ball) {
    return Remove(m_vecSpreading, ball);
}

void BoardProtocol::updateUIDForBall(Ball* ball) {
    m_mapBallsByUID[ball->GetUID()] = ball;
}

Ball* BoardProtocol::getBallFromUID(int uid) const {
    const auto entry = m_mapBallsByUID.find(uid);
    return entry == m_mapBallsByUID.end() ? nullptr : entry->second.get();
}

void BoardProtocol::addFollower(Ball* ball, Node* node, bool removeOnExplode, bool removeOnFall) {
    m_mapFollowers[ball->GetUID()].push_back({node, ball, removeOnExplode, removeOnFall});
    ball->GetSprite()->AddTrackerNode(node);
}

// Does nothing for a node that is no longer followed, so a rope may call it again from its
// destructor.
void BoardProtocol::stopFollower(int uid, Node* node) {
    const auto entry = m_mapFollowers.find(uid);
    if (entry == m_mapFollowers.end()) return;

    std::vector<SFollower>& followers = entry->second;
    const auto follower = std::ranges::find_if(followers, [node](const SFollower& each) { return each.node == node; });
    if (follower == followers.end()) return;
    follower->ball->GetSprite()->DeleteTrackerNode(node);
    followers.erase(follower);
}

void BoardProtocol::movedBubbles(Ball* ball) {
    const auto entry = m_mapFollowers.find(ball->GetUID());
    if (entry == m_mapFollowers.end()) return;

    for (SFollower& follower : entry->second) {
        // The node must leave the old ball's sprite while `follower.ball` still names that ball.
        follower.ball->GetSprite()->DeleteTrackerNode(follower.node);
        ball->GetSprite()->AddTrackerNode(follower.node);
        follower.ball = ball;
    }
}

void BoardProtocol::explodeBubble(Ball* ball) {
    if (DollsBubbleManager* dolls = GetDollsBubbleManager()) dolls->BallRemoved(ball);
    DropFollowers(ball->GetUID(), &SFollower::removeOnExplode);
}

void BoardProtocol::fallBubble(Ball* ball) {
    DropFollowers(ball->GetUID(), &SFollower::removeOnFall);
}

// The pointer to member picks which flag decides. A rope's tie has only removeOnFall set: a fall
// takes it out of the scene, an explosion merely stops it following.
void BoardProtocol::DropFollowers(int uid, bool SFollower::*shouldRemove) {
    // Taken out of the map first, so that removing nodes cannot disturb the list being walked.
    const auto entry = m_mapFollowers.extract(uid);
    if (!entry) return;

    for (const SFollower& follower : entry.mapped()) {
        follower.ball->GetSprite()->DeleteTrackerNode(follower.node);
        if (follower.*shouldRemove) follower.node->removeFromParent();
    }
    m_mapBallsByUID.erase(uid);
}
