#pragma once

#include "rules/ArcadeBubblesModeProtocol.h"
#include "rules/BaseBubblesMode.h"
#include "rules/Boosts.h"

class LevelInitializer;

/// The classic rules played on a level: its goal, limit and scores decide the game, boosts change what a shot does, and
/// a bonus can turn what is left of the limit into mines.
class ArcadeBubblesMode : public BaseBubblesMode {
public:
    /// The steps of the bonus, each of which leads to the next.
    enum class WinStep { DetonateBombs = 0, DropField = 1, RefillField = 2, LayMine = 3, DetonateMines = 4 };

    /// The screen, the level and the boosts' counters all outlive the rules.
    ArcadeBubblesMode(ArcadeBubblesModeProtocol* arcadeDelegate, BaseBubblesModeProtocol* delegate,
                      LevelInitializer* level, BoostMap boosts);

    // How much of the level's limit is used up. Every shot is a move; the rules keep no clock.
    int GetCurrentTime() const { return m_nCurrentTime; }
    void SetCurrentTime(int seconds);
    int GetCurrentMoves() const { return m_nCurrentMoves; }
    void SetCurrentMoves(int moves);

    void OnFingerUp(Ball* ball) override;
    void NewTurn() override;
    bool CheckWin(bool announce) override;
    FieldDepth CheckIfLowInitRows() override { return MeasureField(); }
    bool ShouldRowDown() const override;
    bool ShouldOneRowDown() const override;

    // Boosts. Each answers false, with nothing changed, when it cannot be used now or there is none in stock.

    /// The boost of the next shot, and then of that shot until its turn is over.
    BoostTypes GetCurrentBoost() const { return m_eCurrentBoost; }
    void SetCurrentBoost(BoostTypes kind) { m_eCurrentBoost = kind; }
    bool setBomb() { return SetCommon(BoostTypes::Bomb); }
    bool setSuperBomb() { return SetCommon(BoostTypes::SuperBomb); }
    bool setFireBall() { return SetCommon(BoostTypes::FireBall); }
    bool setMulticolor() { return SetCommon(BoostTypes::Multicolor); }
    bool setSniper() { return SetCommon(BoostTypes::Sniper); }
    /// Returns the armed boost to its stock, unless it has been fired.
    bool TakeBackBoost();
    /// Bursts a tenth of the bubbles, and costs no move.
    bool armaggedon();
    bool addOneLive();
    bool setFullLive();
    /// Exchanges the cannon's two balls, for free.
    bool swap();
    /// Ducks the cannon out of sight and brings it back with another picture.
    void SwitchCannon(const std::string& frameName);

    // The bonus, and the changes to the field that it is made of.

    /// Runs the bonus of a won game from that step on, up to the screen's OnGameEnd.
    void OnWin(WinStep step);
    /// Lets the bubbles of the top rows fall, and calls `done` when the last of them has.
    void popRows(int rows, const std::function<void()>& done, bool withScore);
    void pophalf();
    // Each flies a token to a bubble drawn at random, changes the bubble and calls `done`. False, with nothing called,
    // when no bubble is fit for it.
    bool AddRandomMine(std::function<void()> done, engine::Point from, bool withSound);
    bool AddRandomMulticolor(std::function<void()> done, engine::Point from, bool withSound);

private:
    enum class Verdict { Won = 0, Lost = 1, PlayOn = 2 };
    using BallTest = bool (*)(const Ball&);

    int PopScore() const override;
    int FallScore() const override;

    // The turn.
    bool HasBoostArmed() const { return m_eCurrentBoost != BoostTypes::None; }
    void FireBoostBall();
    bool RemoveCalc(int row, int column, BallColor color, bool firstBubble) override;
    void MatchEveryColor(Cell landing);
    void OnBallPathAnimationFinished() override;
    /// Whether each pop sets off the next, as in the classic game.
    bool BurstsInChain() const;
    void RemoveBalls() override;
    /// A hook before each pop of a chain.
    virtual void CheckForAdditionalCombos() {}
    void BurstAllAtOnce(bool noScoreAnimation);
    void OnExplode1BallRemoved() override;
    engine::ActionPtr GetFirstExplodeAnim(engine::Rgb tint) override;
    void SetCurrentBall() override;
    void SetNextBall() override;
    void OnCurrentBallEnds() override;

    // The end.
    Verdict CheckWinLocal();
    bool IsGoalMet(FieldDepth depth) const;
    bool IsLimitUsedUp() const;

    // Boosts.
    bool SetCommon(BoostTypes kind);
    void FireBallFingerUp();
    Ball& TakeFireBallCarrier();
    void SniperFingerUp();
    Cell GetSniperCell() const;
    /// A ball at random, from any row but the last.
    Ball& DrawCell() const;
    bool IsInPopList(const Ball& ball) const;

    // The bonus and new rows.
    int CountBonusUnits() const;
    void SpendBonusUnit();
    bool LayMine(std::function<void()> done);
    Ball* PickBall(BallTest isFit) const;
    void SendToken(engine::Node& token, engine::ActionPtr flight, bool withSound, std::function<void()> arrive,
                   std::function<void()> done);
    void SetNewRows(int rows) override;
    void AddSecondColors(int rows);
    void OnMoveDownEnded() override;

    int m_nCurrentTime = 0;
    int m_nCurrentMoves = 0;
    BoostTypes m_eCurrentBoost = BoostTypes::None;
    /// The spare ball that a fire ball flies as.
    Ball* m_pFireBallCarrier = nullptr;
    ArcadeBubblesModeProtocol* m_pArcadeDelegate;
    LevelInitializer* m_pLevel;
    BoostMap m_oBoosts;
    bool m_bWon = false;
};
