#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "board/BallColor.h"

class Ball;
class BoardProtocol;
enum class BoostTypes;

/// Which limit ends a level.
enum class LevelMachnism { Moves = 0, Time = 1, Unlimited = 2 };

/// What wins a level. The arcade rules read `ClearColor` as "free every doll".
enum class LevelGoal { ReachScore = 0, ClearBubbles = 1, ClearIce = 2, ClearColor = 3 };

/// The description of one level: its limit, goal, scores and row rules. A new one is built for every attempt, so
/// easing and added rows never carry over.
class LevelInitializer {
public:
    virtual ~LevelInitializer() = default;

    /// Lays out the starting field. Here, an empty one.
    virtual void SetLevel(BoardProtocol* board);
    /// Puts the level's pattern into the `rows` rows that were just added at the top.
    virtual void SetNewRows(int /*rows*/, BoardProtocol* /*board*/) {}
    /// Relaxes the level by `ease` percent. Call it before `SetLevel`.
    virtual void SetEditForEase(int /*ease*/) {}
    /// Cuts off whatever lies below that many rows. Call it before `SetLevel`.
    virtual void KeepTopRows(int rows) { m_nInitRows = std::min(m_nInitRows, rows); }

    /// Empties every cell, without refreshing the sprites.
    void SetArrayToZeros(BoardProtocol* board);

    // The limit and the goal.
    LevelMachnism GetLevelMachanism() const { return m_eLevelMachanism; }
    void SetLevelMachanism(LevelMachnism mechanism) { m_eLevelMachanism = mechanism; }
    LevelGoal GetLevelGoal() const { return m_eLevelGoal; }
    void SetLevelGoal(LevelGoal goal) { m_eLevelGoal = goal; }
    int GetMaxMoves() const { return m_nMaxMoves; }
    void SetMaxMoves(int moves) { m_nMaxMoves = moves; }
    int GetTime() const { return m_nTime; }
    void SetTime(int seconds) { m_nTime = seconds; }
    virtual int GetReachScore() const { return m_nReachScore; }
    virtual void SetReachScore(int score) { m_nReachScore = score; }
    BallColor GetClearColor() const { return m_eClearColor; }
    void SetClearColor(BallColor color) { m_eClearColor = color; }

    // Scoring.
    virtual int GetStar1Score() const { return m_nStar1Score; }
    virtual void SetStar1Score(int score) { m_nStar1Score = score; }
    virtual int GetStar2Score() const { return m_nStar2Score; }
    virtual void SetStar2Score(int score) { m_nStar2Score = score; }
    virtual int GetStar3Score() const { return m_nStar3Score; }
    virtual void SetStar3Score(int score) { m_nStar3Score = score; }
    virtual int GetScorePerPop() const { return m_nScorePerPop; }
    virtual void SetScorePerPop(int score) { m_nScorePerPop = score; }
    virtual int GetScorePerFall() const { return m_nScorePerFall; }
    virtual void SetScorePerFall(int score) { m_nScorePerFall = score; }
    void SetScoreForExtraMoves(int score) { m_nScoreForExtraMoves = score; }
    void SetScoreForExtraTimePerSec(int score) { m_nScoreForExtraTimePerSec = score; }

    // The field's rows. Only the arcade rules move them down; the counter is how many have been added so far.
    virtual int GetInitRows() const { return m_nInitRows; }
    virtual void SetInitRows(int rows) { m_nInitRows = rows; }
    bool GetShouldMoveRowsDown() const { return m_bShouldMoveRowsDown; }
    void SetShouldMoveRowsDown(bool moveDown) { m_bShouldMoveRowsDown = moveDown; }
    bool GetMoveOneRowOnly() const { return m_bMoveOneRowOnly; }
    void SetMoveOneRowOnly(bool oneRowOnly) { m_bMoveOneRowOnly = oneRowOnly; }
    int GetRowsDownCounter() const { return m_nRowsDownCounter; }
    void SetRowsDownCounter(int rows) { m_nRowsDownCounter = rows; }
    int GetVisibleRows() const { return kVisibleRows; }
    int GetTargetRows() const { return kTargetRows; }

    // Shares of the field. The double percent is the share of the random cells that get a second colour.
    int GetDoublePercent() const { return m_nDoublePercent; }
    void SetDoublePercent(int percent) { m_nDoublePercent = percent; }
    int GetSlimePercent() const { return m_nSlimePercent; }
    void SetSlimePercent(int percent) { m_nSlimePercent = percent; }
    int GetSnowPercent() const { return m_nSnowPercent; }
    void SetSnowPercent(int percent) { m_nSnowPercent = percent; }
    void SetGravityPercent(int percent) { m_nGravityPercent = percent; }
    void SetCandyPercent(int percent) { m_nCandyPercent = percent; }

protected:
    /// Visits the top `rows` rows of the board in reading order.
    static void ForEachBall(BoardProtocol& board, int rows, const std::function<void(Ball&)>& visit);

    int m_nInitRows = 0;
    std::vector<BoostTypes> m_vecBoosts;

private:
    static constexpr int kVisibleRows = 8;
    static constexpr int kTargetRows = 8;

    LevelMachnism m_eLevelMachanism = LevelMachnism::Unlimited;
    LevelGoal m_eLevelGoal = LevelGoal::ClearBubbles;
    int m_nMaxMoves = 0;
    int m_nTime = 0;
    int m_nReachScore = 0;
    BallColor m_eClearColor = BallColor::None;

    int m_nStar1Score = 0;
    int m_nStar2Score = 0;
    int m_nStar3Score = 0;
    int m_nScorePerPop = 1;
    int m_nScorePerFall = 10;
    int m_nScoreForExtraMoves = 0;
    int m_nScoreForExtraTimePerSec = 0;

    bool m_bShouldMoveRowsDown = true;
    bool m_bMoveOneRowOnly = false;
    int m_nRowsDownCounter = 0;

    int m_nDoublePercent = 0;
    int m_nSlimePercent = 0;
    int m_nSnowPercent = 0;
    int m_nGravityPercent = 0;
    int m_nCandyPercent = 0;
};
