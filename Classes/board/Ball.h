#pragma once

#include <string>
#include <string_view>

#include "board/BallColor.h"
#include "board/Cell.h"
#include "board/PhysicsWorld.h"
#include "board/TrackableSprite.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

class BoardProtocol;

/// One bubble: a cell of the grid, a ball in the cannon or a falling one. It joins the bubble's state to its sprites
/// and its physics body, and keeps the counts of the board that it is attached to right.
class Ball : public engine::Object {
public:
    /// The tag of the action that runRecoilAnimation runs on the sprite.
    static constexpr int kRecoilActionTag = 11111;

    /// Without a world the ball has no body. The colour does not show until updateSprite.
    Ball(PhysicsWorld* world, float x, float y, float width, float height, BallColor color, int column = 0,
         int row = 0);
    ~Ball() override;

    static int GenerateUID();
    /// The frame of a colour, with a suffix such as "_half"; null when it is not loaded.
    static engine::SpriteFrame* GetAnimationAtlas(BallColor color, std::string_view suffix = "");
    /// The tint of a colour's particles.
    static engine::Rgb GetColor(BallColor color);
    static engine::Rgb GetColor(const Ball* ball) { return GetColor(ball->GetColor()); }

    BoardProtocol* GetBoard() const { return m_oBoard; }
    /// Attaches the ball to a board, or detaches it with null. A board that it leaves for another is not told.
    void SetBoard(BoardProtocol* board);

    /// The identity of the bubble, which moves from ball to ball with copyVisualFrom.
    int GetUID() const { return m_nUID; }
    void SetUID(int uid);

    // The colours. Setting one does not change the sprites: follow it with updateSprite.
    BallColor GetColor() const { return m_oState.color; }
    void SetColor(BallColor color);
    BallColor GetSecondaryColor() const { return m_oState.secondaryColor; }
    void SetSecondaryColor(BallColor color);
    /// Whether there is a bubble here, as opposed to an empty cell.
    bool IsTaken() const { return GetColor() > BallColor::None; }

    // Special bubbles. The rules know what to do with ice, bombs, seeds and avatars, but there is no art for them, so
    // their setters leave the ball as it is.
    virtual int GetIceLevel() const { return m_oState.iceLevel; }
    virtual void SetIceLevel(int /*level*/) {}
    virtual bool GetIsBomb() const { return m_oState.isBomb; }
    virtual void SetIsBomb(bool /*isBomb*/) {}
    virtual int GetSpreadingType() const { return m_oState.spreadingType; }
    virtual void SetSpreadingType(int /*type*/) {}
    virtual std::string GetAvatarFrameName() const { return {}; }
    virtual void SetAvatarFrameName(const std::string& /*name*/) {}
    virtual engine::Node* GetAvatar() const { return nullptr; }
    bool GetIsSlime() const { return m_oState.isSlime; }
    void SetIsSlime(bool isSlime) { m_oState.isSlime = isSlime; }

    // The marks of the grid searches: still held from the top, and part of the match.
    bool GetIfChecked() const { return m_bChecked; }
    void SetIfChecked(bool checked) { m_bChecked = checked; }
    void SetToRemove(bool toRemove) { m_bToRemove = toRemove; }

    // The ball's cell and that cell's position. Setting them does not move the sprite.
    Cell GetCell() const { return m_oCell; }
    int GetRow() const { return m_oCell.row; }
    void SetRow(int row) { m_oCell.row = row; }
    int GetCol() const { return m_oCell.column; }
    void SetCol(int column) { m_oCell.column = column; }
    engine::Point GetPosition() const { return m_ptPosition; }
    void SetPosition(engine::Point position) { m_ptPosition = position; }

    TrackableSprite* GetSprite() const { return m_oSprite; }
    engine::Sprite* GetSpriteHalf() const { return m_oSpriteHalf; }
    engine::Sprite* GetWrapperSprite() const { return m_oWrapperSprite; }
    engine::Sprite* GetWrapperSpriteHalf() const { return m_oWrapperSpriteHalf; }
    /// The sprite's scale at rest.
    double GetOriginalScale() const { return m_fOriginalScale; }
    /// Null for a ball that was made without a world.
    b2Body* GetBody() const { return m_oBody; }

    /// Shows the frames of the two colours.
    void updateSprite();
    /// Takes over another ball's identity and state, and its look if asked.
    void copyVisualFrom(const Ball* source, bool withSprites);
    /// Takes over another ball's state and look, but not its identity. The board is not told.
    void copyVisualOnlyFrom(const Ball* source);
    /// Makes this an empty cell with a fresh identity.
    void setNone();

    /// Jumps to `factor` times the resting scale and eases back.
    void runScaleAnimation(float factor, float duration);
    /// Nudges the sprite away from a point and back.
    void runRecoilAnimation(engine::Point from);
    /// Where the rules announce the points that a ball earned. No figure is shown.
    void runScoreAnimation(int points) { runScoreAnimation(points, GetColor()); }
    void runScoreAnimation(int /*points*/, BallColor /*color*/) {}

private:
    struct State {
        BallColor color = BallColor::None;
        BallColor secondaryColor = BallColor::None;
        int iceLevel = 0;
        bool isBomb = false;
        bool isSlime = false;
        int spreadingType = 0;
    };

    void Init(float width, float height);
    void CreateBody(engine::Point position, float width);
    void CreateOverlays();
    void JoinBoard(BoardProtocol& board);
    void LeaveBoard(BoardProtocol& board);
    void Recolor(BallColor& slot, BallColor color);
    void ShowLookOf(const Ball& source);

    static inline int m_gnCounter = 0;

    int m_nUID = GenerateUID();
    State m_oState;
    bool m_bChecked = false;
    bool m_bToRemove = false;
    Cell m_oCell;
    engine::Point m_ptPosition;
    BoardProtocol* m_oBoard = nullptr;

    engine::RefPtr<PhysicsWorld> m_oWorld;
    b2Body* m_oBody = nullptr;

    engine::RefPtr<TrackableSprite> m_oSprite;
    engine::RefPtr<engine::Sprite> m_oSpriteHalf;
    engine::RefPtr<engine::Sprite> m_oWrapperSprite;
    engine::RefPtr<engine::Sprite> m_oWrapperSpriteHalf;
    double m_fOriginalScale = 1;
};
