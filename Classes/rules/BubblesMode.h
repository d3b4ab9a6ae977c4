#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/GridSearch.h"
#include "engine/scene/Action.h"
#include "rules/BubblesModeProtocol.h"
#include "rules/SpreadingGroups.h"

class BoardProtocol;

/// What a hit did to a bubble. All but the first leave it on the board.
enum class RemovalKind { Popped = 0, LostSeed = 1, LostRibbon = 2, LostWrap = 3 };

/// How far down the field goes, in rows.
struct FieldDepth {
    /// To the lowest bubble that has to be cleared.
    int low = 0;
    /// To the lowest thing that must not reach the bottom.
    int reach = 0;
};

/// The rules that every mode plays by: matching, bursting, falling and their scores. The modes add aiming, the pace of
/// a burst, how rows move and what wins.
///
/// A turn goes on in the callbacks of actions on the screen's nodes. The screen holds its rules in a RefPtr and may
/// drop them at any moment: from then on those callbacks do nothing.
class BubblesMode : public engine::Object {
public:
    int GetScore() const { return m_nScore; }
    void SetScore(int score) { m_nScore = score; }
    /// The cannon is busy, and refuses shots, swaps and boosts.
    bool GetIfTouched() const { return m_bIfTouched; }
    void SetIfTouched(bool touched) { m_bIfTouched = touched; }
    /// The game is over, and the cannon stays busy.
    bool GetIfClose() const { return m_bIfClose; }
    void SetIfClose(bool close) { m_bIfClose = close; }

    /// Call it once the board is filled.
    virtual void AfterBubblesLoaded();
    /// Reloads the cannon.
    virtual void NewTurn() = 0;

    // Touches. The screen puts the touch point into SharedMembers first.
    virtual void OnFingerDown();
    virtual void OnFingerMove() = 0;
    /// Shoots `ball` the way that the cannon points.
    virtual void OnFingerUp(Ball* ball) = 0;
    /// Starts a particle effect at the cannon's mouth.
    void RunCannonParticlesAnimation(const std::string& file);

    /// Whether the game is won. With `announce`, a win or a loss also ends it.
    virtual bool CheckWin(bool announce) = 0;
    virtual FieldDepth CheckIfLowInitRows() = 0;
    /// How many of the playable colours are on the board.
    virtual int RemainingColors() const;
    /// Shakes every bubble off the board after a loss, and then calls the screen's OnGameOverAnimEnd.
    virtual void GameIsOver();

    virtual void HandleAvatarFalling(Ball* ball);
    /// Lets each group of seeds take over one more bubble.
    void SpreadSeeds();
    /// Whether a seed of that type may grow into, or through, a cell.
    bool CanSpread(int type, int row, int column) const;

    /// The six cells around one, on the board or not.
    static std::vector<Cell> GetCloseBubblesIndices(int row, int column, int radius);

protected:
    using SRemoveCalc = GridSearch::SRemoveCalc;

    /// What a hit bubble's sprite runs, in this order.
    struct BurstSteps {
        engine::ActionPtr first;
        /// May be empty.
        std::function<void()> afterFirst;
        engine::ActionPtr second;
        /// May be empty.
        std::function<void()> afterSecond;
    };

    static constexpr size_t kSmallestGroup = 3;
    static constexpr float kNextBallGrowSeconds = 0.25f;

    BubblesMode(BubblesModeProtocol& screen, BoardProtocol& board) : m_oScreen(screen), m_oBoard(board) {}

    /// Wraps a callback so that it does nothing once these rules are gone. Whatever runs later goes through one of
    /// these two.
    std::function<void()> Guarded(std::function<void()> callback);
    engine::ActionPtr Call(std::function<void()> callback);

    // The grid.

    /// The rows in play. The last of them never matches and grows no seeds.
    virtual int RowsInPlay() const = 0;
    GridSearch WholeGrid() const { return GridSearch(m_oBoard); }
    GridSearch MatchGrid() const { return {m_oBoard, RowsInPlay() - 1}; }
    /// To the lowest playable bubble, and to the lowest of any kind.
    FieldDepth MeasureField() const;
    /// Lets the bubbles of a row grow in.
    void OnMoveDownApear(int row);
    /// The time that the field takes to move by one row.
    static float RowMoveSeconds();

    // The cannon.

    /// The furthest that the cannon leans to either side, in degrees.
    static constexpr int kMostTilt = 87;

    virtual void SetCannonRotationPrivate(double x, double y) = 0;
    /// Keeps a tilt, in degrees to the left of straight up, short of level on the side that it leans to.
    static double LimitTilt(double leftwards);
    /// Turns the cannon to the touch and shows the target, unless the touch is less than so many balls above it.
    void AimAboveDeadZone(float balls);
    bool IsCannonBusy() const { return m_bIfTouched || m_bIfClose; }
    /// Tells the screen of a shot and makes the cannon busy; false when it was busy already.
    bool AcceptShot();
    /// Frees the cannon after an accepted shot that has nowhere to land.
    void CancelShot();
    /// Takes the ball that was shot out of the cannon, with a bang.
    void ReleaseFromCannon(Ball& ball);
    /// Gives a ball of the cannon a new colour when its own has left the board.
    void RecolorIfGone(Ball& ball);
    /// Moves the next ball into the cannon, which rests at `seat`, and then calls OnCurrentBallEnds.
    void LoadCannon(engine::Point seat);
    virtual void SetNextBall();
    /// Makes the next ball a new bubble of that colour.
    void RenewNextBall(BallColor color);
    /// Frees the cannon, unless the game is over.
    virtual void OnCurrentBallEnds();
    /// Exchanges the two balls of the cannon; false while it is busy, or when they have the same colour.
    bool SwapCannonBalls();
    /// The end of a swap.
    void OnCurrent1BallEnds();
    void ResetMotionStreak();

    // Matching.

    /// Puts a shot into its landing cell at the moment that it is fired, and starts the pop list from there.
    void Occupy(Ball& landing, const Ball& shot);
    /// Adds what a shot of `color` into that cell hits to the pop list.
    virtual bool RemoveCalc(int row, int column, BallColor color, bool firstBubble);
    /// Adds one cell to the pop list when it belongs there, and answers whether the search goes on from it.
    bool RemoveCalcPrivate(int row, int column, BallColor color, bool firstBubble, bool firstTouch);
    /// A cell and the bubbles around it that a bomb takes.
    std::vector<Ball*> InnerRemoveCalc(int row, int column, int radius) const;
    /// The bump and the sound of a shot that bursts nothing.
    void StickToField(Ball& landed);

    // Scoring.

    virtual int PopScore() const = 0;
    virtual int FallScore() const = 0;
    /// Adds to the score and tells the screen.
    virtual void AddScore(int points) = 0;
    /// The worth of a group's bubble: from the fourth on, each is worth more than the one before.
    int ChainScore(int index) const;

    // Bursting.

    /// Pops a bubble, or takes its seed or a layer of its ice, and runs the steps. A bomb takes its neighbours along.
    /// An empty cell runs nothing.
    virtual RemovalKind RemoveBall(Ball* ball, BurstSteps steps, bool showScore);
    /// Scores and bursts a bomb's area. Returns the points.
    virtual int RemoveCombos(const std::vector<Ball*>& balls, bool silent);
    /// Hits a bubble the way that a bomb does, without a score.
    void Burn(Ball& ball);
    /// Empties a ball at once.
    void Pop(Ball& ball);
    /// After a pause, sets off the first bomb that is left on the board, drops what it held and calls `done`. False,
    /// with nothing called, when there is none.
    bool DetonateNextBomb(std::function<void()> done);
    /// The ball whose sprite is to be refreshed after a hit: this one, or null while it is iced. Ask before the hit.
    static Ball* ToRefresh(Ball& ball) { return ball.GetIceLevel() > 0 ? nullptr : &ball; }
    /// The end of a hit: refreshes the ball's sprite, when there is a ball.
    static void SecondAnimationFinished(Ball* ball);
    /// Starts the tinted particles of a burst at its node, taking no time.
    engine::ActionPtr BurstParticles(engine::Rgb tint);
    void RunBurstParticles(engine::Point position, int z, engine::Rgb tint);
    virtual engine::ActionPtr GetFirstExplodeAnim(engine::Rgb tint) = 0;
    virtual engine::ActionPtr GetSecondExplodeAnim() = 0;
    /// The first step of a bubble that a bomb takes.
    virtual engine::ActionPtr GetBurningExplodeAnimation(engine::Rgb tint) = 0;
    /// A bubble is about to pop.
    virtual void OnBallPopping(Ball& /*ball*/) {}

    // Falling.

    /// Drops every bubble that no longer hangs from the top row, and then checks for the end. True when the game is
    /// won.
    virtual bool RemoveAdditional();
    /// Marks what hangs on that cell as held.
    virtual bool RemoveAdditionalCalc(int row, int column);
    /// Scores one of `count` bubbles that fall together.
    void ScoreFall(Ball& ball, size_t index, size_t count);
    /// Lets `spare` fall in place of a bubble, gives it back to the screen afterwards, and then calls `done`, if any.
    void LetFall(Ball& ball, Ball& spare, std::function<void()> done = {});
    virtual void AnimateFallingBall(Ball* ball, Ball* spare, const std::function<void()>& done);
    /// What a spare ball's sprite runs from the start of its fall to the end.
    virtual engine::ActionPtr GetFallAnimation(Ball& spare);
    /// A bubble that has lost its hold is about to fall.
    virtual void OnBallFalling(Ball& /*ball*/) {}

    BubblesModeProtocol& m_oScreen;
    BoardProtocol& m_oBoard;

    int m_nScore = 0;
    bool m_bIfTouched = false;
    bool m_bIfClose = false;

    /// What the shot in flight will hit, the landing cell first.
    std::vector<Ball*> m_vecPopList;
    /// How far the burst has come. A bomb is worth more the later it goes off.
    int m_nPopIndex = 0;
    /// The bubbles of the last fall.
    int m_nFallingCount = 0;

private:
    RemovalKind Peel(Ball& ball);
    void Blast(Ball& bomb, BallColor shownColor, bool showScore);
    std::vector<Ball*> FindUnsupported();
    bool CheckWinAfterFall();

    SpreadingGroups m_oSpreadingGroups;
};
