#pragma once

#include <map>
#include <vector>

#include "board/BallColor.h"
#include "board/Grid.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Node;
}
class BallRopeManager;
class DollsBubbleManager;

/// The registry that every play screen is: it counts the board's bubbles by colour, lists the special ones, finds a
/// bubble by its identity, and keeps the decorations that ride on bubbles. The balls keep it up to date themselves.
class BoardProtocol {
public:
    virtual ~BoardProtocol() = default;

    // What the screen supplies. A screen without ropes or dolls has no manager for them.
    virtual BallGrid& GetBubbles() = 0;
    virtual BallRopeManager* GetRopeManager() = 0;
    virtual DollsBubbleManager* GetDollsBubbleManager() = 0;

    /// The ball of a cell; null outside the board.
    virtual Ball* GetBubbleAtIndex(int row, int column);
    Ball* GetBubbleAt(Cell cell) { return GetBubbleAtIndex(cell.row, cell.column); }

    // Colour counts. A second colour counts like a first.
    void AddColor(BallColor color);
    void DeleteColor(BallColor color);
    int GetTotalBubbles(BallColor color) const;
    /// One of the playable colours on the board, each as likely as the next; None when there is none.
    BallColor GetNewColor() const;
    /// Makes way for a new grid: forgets the counts of the playable colours, and the balls that are gone.
    void initColors();

    // Special bubbles. Adding and deleting answer whether the list changed; the lists come as copies, so that they can
    // be walked while the board changes.
    bool AddIce(Ball* ball);
    bool DeleteIce(Ball* ball);
    std::vector<Ball*> GetAllIce() const { return m_vecIce; }
    bool AddBomb(Ball* ball);
    bool DeleteBomb(Ball* ball);
    std::vector<Ball*> GetAllBomb() const { return m_vecBombs; }
    bool AddSpreading(Ball* ball);
    bool DeleteSpreading(Ball* ball);
    std::vector<Ball*> GetAllSpreading() const { return m_vecSpreading; }

    void updateUIDForBall(Ball* ball);
    /// The ball that was last registered under an identity, or null.
    Ball* getBallFromUID(int uid) const;

    /// Makes a node ride on a bubble. The flags say when the node leaves the scene.
    void addFollower(Ball* ball, engine::Node* node, bool removeOnExplode, bool removeOnFall);
    void stopFollower(int uid, engine::Node* node);
    /// Hands a bubble's followers to the ball that has just taken over its identity.
    void movedBubbles(Ball* ball);
    void explodeBubble(Ball* ball);
    void fallBubble(Ball* ball);

protected:
    /// The lookup without a limit on the rows other than the grid's own.
    Ball* FindInGrid(int row, int column);

private:
    struct SFollower {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<Ball> ball;
        bool removeOnExplode;
        bool removeOnFall;
    };
    using ColorCounts = std::map<BallColor, int>;

    ColorCounts& CountsFor(BallColor color) { return IsPlayable(color) ? m_mapPlayableCounts : m_mapOtherCounts; }
    void DropFollowers(int uid, bool SFollower::*shouldRemove);

    std::vector<Ball*> m_vecIce;
    std::vector<Ball*> m_vecBombs;
    std::vector<Ball*> m_vecSpreading;
    // Weak, because a replay throws the old grid away without detaching it.
    std::map<int, engine::WeakPtr<Ball>> m_mapBallsByUID;
    ColorCounts m_mapPlayableCounts;
    ColorCounts m_mapOtherCounts;
    std::map<int, std::vector<SFollower>> m_mapFollowers;
};
