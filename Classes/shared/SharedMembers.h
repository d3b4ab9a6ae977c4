#pragma once

#include "engine/core/Geometry.h"

/// The one record through which the screens, the rules and the tracers share the grid's geometry and the shot in
/// progress. It also gives typed access to the player's settings.
class SharedMembers {
public:
    /// Inline, with nothing to construct or tear down, as the tracers ask for it at every step of a shot.
    static SharedMembers* getInstance() {
        static constinit SharedMembers instance;
        return &instance;
    }

    // Settings. They live in the store, and each setter flushes it.
    bool GetIfSound() const;
    void SetIfSound(bool on);
    bool GetIfMusic() const;
    void SetIfMusic(bool on);
    int GetCurrGameType() const;
    void SetCurrGameType(int type);
    int GetCurrentOpenLevel() const;
    void SetCurrentOpenLevel(int level);

    // The grid, as the play screen on show has laid it out. Positions are those of ball centres.
    float GetBallWidth() const { return m_fBallWidth; }
    void SetBallWidth(float value) { m_fBallWidth = value; }
    /// Column 0 of an even row.
    float GetStartX() const { return m_fStartX; }
    void SetStartX(float value) { m_fStartX = value; }
    /// The last column of an odd row.
    float GetEndX() const { return m_fEndX; }
    void SetEndX(float value) { m_fEndX = value; }
    /// Row 0.
    double GetTopHeight() const { return m_fTopHeight; }
    void SetTopHeight(double value) { m_fTopHeight = value; }
    int GetTotalColumns() const { return m_nTotalColumns; }
    void SetTotalColumns(int value) { m_nTotalColumns = value; }
    /// The rows that fit on the screen.
    int GetTotalRows() const { return m_nTotalRows; }
    void SetTotalRows(int value) { m_nTotalRows = value; }
    /// The rows that are filled when a game starts.
    int GetInitRows() const { return m_nInitRows; }
    void SetInitRows(int value) { m_nInitRows = value; }
    /// The filled rows that the puzzle screen keeps in view.
    int GetVisibleRows() const { return m_nVisibleRows; }
    void SetVisibleRows(int value) { m_nVisibleRows = value; }
    /// The rows of the puzzle board: those on the screen and those that start above it.
    int GetRows() const { return m_nInitRows + m_nTotalRows - m_nVisibleRows; }

    // Aiming.
    float GetTouchX() const { return m_fTouchX; }
    void SetTouchX(float value) { m_fTouchX = value; }
    float GetTouchY() const { return m_fTouchY; }
    void SetTouchY(float value) { m_fTouchY = value; }
    /// How far a finger travels before the classic screen starts aiming.
    float GetminimumMovingPixels() const { return m_fMinimumMovingPixels; }
    void SetminimumMovingPixels(float value) { m_fMinimumMovingPixels = value; }
    /// Where the ball that is ready to shoot rests.
    engine::Point GetCurrBallPosition() const { return m_ptCurrBallPosition; }
    void SetCurrBallPosition(engine::Point value) { m_ptCurrBallPosition = value; }

    // The shot being traced.
    float GetCurrBallX() const { return m_fCurrBallX; }
    void SetCurrBallX(float value) { m_fCurrBallX = value; }
    float GetCurrBallY() const { return m_fCurrBallY; }
    void SetCurrBallY(float value) { m_fCurrBallY = value; }
    double GetDeltaX() const { return m_fDeltaX; }
    void SetDeltaX(double value) { m_fDeltaX = value; }
    /// Subtracted at each step, so negative while the shot rises.
    double GetDeltaY() const { return m_fDeltaY; }
    void SetDeltaY(double value) { m_fDeltaY = value; }
    /// With the column, the last free cell that the shot passed through.
    int GetCurrRowNumForAlgorithm() const { return m_nCurrRowNumForAlgorithm; }
    void SetCurrRowNumForAlgorithm(int value) { m_nCurrRowNumForAlgorithm = value; }
    int GetCurrColNumForAlgorithm() const { return m_nCurrColNumForAlgorithm; }
    void SetCurrColNumForAlgorithm(int value) { m_nCurrColNumForAlgorithm = value; }
    /// The last segment ended at a side wall.
    bool GetIfInverse() const { return m_bIfInverse; }
    void SetIfInverse(bool value) { m_bIfInverse = value; }
    /// The last segment ended at the top of the screen.
    bool GetIfInverseY() const { return m_bIfInverseY; }
    void SetIfInverseY(bool value) { m_bIfInverseY = value; }
    /// 1 when the shot found no cell and is lost.
    int GetBouncedFromTopUnused() const { return m_nBouncedFromTopUnused; }
    void SetBouncedFromTopUnused(int value) { m_nBouncedFromTopUnused = value; }
    /// The position of the landing cell.
    engine::Point GetLastCoordinates() const { return m_ptLastCoordinates; }
    void SetLastCoordinates(engine::Point value) { m_ptLastCoordinates = value; }
    /// The landing cell: x is the row, y the column.
    engine::Point GetLastIntCoordinates() const { return m_ptLastIntCoordinates; }
    void SetLastIntCoordinates(engine::Point value) { m_ptLastIntCoordinates = value; }

    // Carried from screen to screen.
    int GetStoneNum() const { return m_nStoneNum; }
    void SetStoneNum(int value) { m_nStoneNum = value; }
    int GetTotalScore() const { return m_nTotalScore; }
    void SetTotalScore(int value) { m_nTotalScore = value; }
    int GetIsAdOnTop() const { return m_nIsAdOnTop; }
    void SetIsAdOnTop(int value) { m_nIsAdOnTop = value; }

private:
    float m_fBallWidth = 0;
    float m_fStartX = 0;
    float m_fEndX = 0;
    double m_fTopHeight = 0;
    int m_nTotalColumns = 0;
    int m_nTotalRows = 0;
    int m_nInitRows = 0;
    int m_nVisibleRows = 0;

    float m_fTouchX = 0;
    float m_fTouchY = 0;
    float m_fMinimumMovingPixels = 0;
    engine::Point m_ptCurrBallPosition;

    float m_fCurrBallX = 0;
    float m_fCurrBallY = 0;
    double m_fDeltaX = 0;
    double m_fDeltaY = 0;
    int m_nCurrRowNumForAlgorithm = 0;
    int m_nCurrColNumForAlgorithm = 0;
    bool m_bIfInverse = false;
    bool m_bIfInverseY = false;
    int m_nBouncedFromTopUnused = 0;
    engine::Point m_ptLastCoordinates;
    engine::Point m_ptLastIntCoordinates;

    int m_nStoneNum = 0;
    int m_nTotalScore = 0;
    int m_nIsAdOnTop = 0;
};
