/*
 * Gives rules a board to run on: a cannon, loaded balls and a grid of cells, all in one physics
 * world that advances with the frames. The constructor writes the shared sizes first, then makes
 * the nodes, then the cells, because the cells need both the row count and the batch that draws
 * them. A test can then set the board from text with Paint, let the rules act through the Protocol
 * overrides, and compare Look and the recorded counters and lists with what it expects. Grid and
 * cannon balls are both SpecialBall objects, whose setters also tell the board, if there is one,
 * when ice, a bomb or a spreading type comes or goes.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/BallRopeManager.h"
#include "board/BoardProtocol.h"
#include "board/BubblesNode.h"
#include "board/Grid.h"
#include "board/GridSearch.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/SpriteFrameCache.h"
#include "rules/BubblesModeProtocol.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"

/// A board as text: a string for each row from the top, a digit for a colour code and a dot for an empty cell. Empty
/// cells at the end of a row, and empty rows at the end, are left out.
using Picture = std::vector<std::string>;

/// A ball that can be iced, mined, seeded and given an avatar's figure, as the game's own cannot.
class SpecialBall : public Ball {
public:
    using Ball::Ball;

    int GetIceLevel() const override { return m_iceLevel; }
    void SetIceLevel(int level) override {
        m_iceLevel = level;
        // The level is stored before the board hears of it. A ball without a board, such as one
        // fresh from AddBall, just keeps the value.
        if (GetBoard()) level > 0 ? GetBoard()->AddIce(this) : GetBoard()->DeleteIce(this);
    }
    bool GetIsBomb() const override { return m_isBomb; }
    void SetIsBomb(bool isBomb) override {
        m_isBomb = isBomb;
        if (GetBoard()) isBomb ? GetBoard()->AddBomb(this) : GetBoard()->DeleteBomb(this);
    }
    int GetSpreadingType() const override { return m_spreadingType; }
    void SetSpreadingType(int type) override {
        m_spreadingType = type;
        // Any type other than 0 registers the ball, while ice needs a level above 0.
        if (GetBoard()) type != 0 ? GetBoard()->AddSpreading(this) : GetBoard()->DeleteSpreading(this);
    }
    std::string GetAvatarFrameName() const override { return m_avatarName; }
    void SetAvatarFrameName(const std::string& name) override {
        m_avatarName = name;
        if (!name.empty()) m_avatar = engine::Sprite::create();
        // The avatar goes into the grandparent of the ball's sprite, beside the batch and not in
        // it. The sprite must therefore already have a parent and a grandparent when a name is
        // given.
        if (m_avatar) GetSprite()->getParent()->getParent()->addChild(m_avatar);
    }
    engine::Node* GetAvatar() const override { return m_avatar; }

private:
    std::string m_avatarName;
    engine::RefPtr<engine::Sprite> m_avatar;
    int m_iceLevel = 0;
    bool m_isBomb = false;
    int m_spreadingType = 0;
};

/// The least of a play screen that the rules can run on. It notes what they tell it.
template <class Protocol>
class TestScreen : public engine::Node, public Protocol {
public:
    static constexpr float kBallWidth = 60;
    static constexpr int kColumns = 11;
    static constexpr int kTotalRows = 18;
    static constexpr int kVisibleRows = 8;
    static constexpr engine::Point kCannonAt{360, 130};

    explicit TestScreen(int filledRows) {
        SharedMembers& shared = *SharedMembers::getInstance();
        shared.SetBallWidth(kBallWidth);
        shared.SetTotalColumns(kColumns);
        shared.SetTotalRows(kTotalRows);
        shared.SetVisibleRows(kVisibleRows);
        // At least the visible rows are made: 3 filled rows still ask for 8, and 12 ask for 12.
        shared.SetInitRows(std::max(filledRows, kVisibleRows));
        // Counts up from the cannon in row pitches, with half a row taken off. With 8 rows that is
        // 130 + 7.5 * 60 * kRowPitch.
        shared.SetTopHeight(kCannonAt.y + kRowPitch * kBallWidth * (shared.GetRows() - 0.5));
        shared.SetCurrBallPosition(kCannonAt);
        CentreGridInWindow();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SharedFiles::getInstance()->GetBubblesPlist());

        m_field = AddChild(BubblesNode::create());
        m_cannonBalls = AddChild(BubblesNode::create());
        m_cannon = AddChild(engine::Sprite::create());
        m_cannon->setPosition(kCannonAt);
        m_cannonBack = AddChild(Node::create());
        m_target = AddChild(Node::create());
        m_explosions = AddChild(Node::create());
        // The temporary pointer lets go at the end of this statement, so from then on the node
        // lives by its place among the children.
        m_streak = AddChild(engine::make<engine::MotionStreak>(0.2f, 1, 10, engine::kWhite, nullptr).get());
        m_myBall = AddBall(*m_cannonBalls, kCannonAt);
        // One ball width below the loaded ball, at (360, 70).
        m_nextBall = AddBall(*m_cannonBalls, kCannonAt - engine::Point(0, kBallWidth));
        m_boostBall = AddBall(*m_cannonBalls, kCannonAt);
        m_boostBall->SetColor(BallColor::Boost);
        // Needs m_field, since every cell's ball is added to that batch.
        AddRows(shared.GetRows());
        scheduleUpdate();
    }

    // One step per frame whatever time has passed, so a run depends on the number of frames and
    // not on their length.
    void update(float) override { m_world->Step(); }

    Ball& At(int row, int column) { return *m_grid.at(row).at(column); }

    // Changes only the cells that the picture spells out. Painting {"1.2"} sets columns 0 to 2 of
    // the top row, clearing column 1, and leaves column 3 onwards and the lower rows as they were.
    void Paint(const Picture& picture) {
        for (int row = 0; row < std::ssize(picture); ++row) {
            for (int column = 0; column < std::ssize(picture[row]); ++column) {
                const char code = picture[row][column];
                At(row, column).SetColor(code == '.' ? BallColor::None : ToColor(code - '0'));
                At(row, column).updateSprite();
            }
        }
    }

    Picture Look() const {
        Picture picture;
        for (const BallRow& row : m_grid) {
            std::string& line = picture.emplace_back();
            for (const Ball* ball : row) {
                line += ball->IsTaken() ? static_cast<char>('0' + ToCode(ball->GetColor())) : '.';
            }
            // "1.2........" has its last ball at index 2, so it is cut from 3 to "1.2". In a row
            // of dots alone nothing is found, and npos + 1 wraps to 0, which empties the line.
            line.erase(line.find_last_not_of('.') + 1);
        }
        // Only rows at the end go. An empty row above a filled one stays as an empty string, so
        // that indices still match rows.
        while (!picture.empty() && picture.back().empty()) {
            picture.pop_back();
        }
        return picture;
    }

    /// How far the sprite that is farthest from its cell is drawn from it.
    float WorstMisplacement() {
        float worst = 0;
        for (const Ball* ball : GridSearch(*this).AllCells()) {
            // Sprites are placed relative to the batch and balls relative to the screen, so the
            // batch's position is added before comparing. AddRows subtracts it for the same
            // reason.
            const engine::Point drawnAt = ball->GetSprite()->getPosition() + m_field->getPosition();
            worst = std::max(worst, drawnAt.distanceTo(ball->GetPosition()));
        }
        return worst;
    }

    BallRopeManager& AddRopes() {
        // A second call replaces the manager, which ends any reference returned earlier.
        m_ropes = std::make_unique<BallRopeManager>(m_world, AddChild(Node::create()), AddChild(Node::create()));
        m_ropes->SetRules(this, [](Ball*) {});
        return *m_ropes;
    }

    BallGrid& GetBubbles() override { return m_grid; }
    // Null until AddRopes has been called.
    BallRopeManager* GetRopeManager() override { return m_ropes.get(); }
    DollsBubbleManager* GetDollsBubbleManager() override { return nullptr; }

    void BallFired() override { ++m_shots; }
    void DrawCombo(int count) override { m_combos.push_back(count); }
    // The maximum arrives first but is stored second: DrawLife(5, 3) leaves {3, 5}.
    void DrawLife(int maxLives, int lives) override { m_lives = {lives, maxLives}; }
    void FoundGift() override { ++m_gifts; }
    void OnGameEnd(bool /*won*/, EOnGameEndReason reason) override { m_endings.push_back(reason); }
    void OnGameOverAnimEnd() override { ++m_collapses; }

    void AllocBallsToFall(int count, std::vector<Ball*>& balls) override {
        for (int i = 0; i < count; ++i) {
            // m_spares holds the owning reference and the caller gets a plain pointer. Releasing a
            // spare only counts it, so the pointer stays good while the list keeps the ball.
            balls.push_back(m_spares.emplace_back(AddBall(*m_field, {})));
        }
    }
    void ReleaseBallToFall(Ball* /*ball*/) override { ++m_releasedSpares; }

    // Hands out the same node each time, moved to the latest place, or null if the test has set
    // none.
    Node* RunParticles(const std::string&, engine::Point at, int) override {
        if (m_cannonEffect) m_cannonEffect->setPosition(at);
        return m_cannonEffect;
    }
    // Keeps only the tint, and callers must cope with getting no node.
    Node* RunExplosionParticles(const std::string&, engine::Point, int, engine::Rgb tint) override {
        m_burstTints.push_back(tint);
        return nullptr;
    }
    Node* GetExplosionsNode() override { return m_explosions; }
    engine::MotionStreak* GetMotionStreak() override { return m_streak; }

    Node* GetCannon() override { return m_cannon; }
    Node* GetCannonBackPart() override { return m_cannonBack; }
    Node* GetTarget() override { return m_target; }
    void SetTargetVisibility(bool visible) override { m_target->setVisible(visible); }
    Ball* GetMyBall() override { return m_myBall; }
    Ball* GetNextBall() override { return m_nextBall; }
    Ball* GetBoostBall() override { return m_boostBall; }

    /// What RunParticles answers with.
    engine::RefPtr<Node> m_cannonEffect;
    int m_shots = 0;
    int m_turns = 0;
    int m_gifts = 0;
    int m_collapses = 0;
    int m_releasedSpares = 0;
    /// Left, and out of how many.
    std::pair<int, int> m_lives;
    std::vector<int> m_combos;
    std::vector<engine::Rgb> m_burstTints;
    std::vector<EOnGameEndReason> m_endings;
    std::vector<engine::RefPtr<Ball>> m_spares;

protected:
    template <class T>
    T* AddChild(T* node) {
        addChild(node);
        return node;
    }

    // Cell lists the row first, but the ball's constructor takes the column first. The ball starts
    // without a colour, and AddRows gives it a board if it belongs to the grid.
    engine::RefPtr<Ball> AddBall(BubblesNode& batch, engine::Point at, Cell cell = {}) {
        const engine::RefPtr<Ball> ball = engine::make<SpecialBall>(m_world, at.x, at.y, kBallWidth, kBallWidth,
                                                                    BallColor::None, cell.column, cell.row);
        batch.addBubble(ball);
        return ball;
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            // Read before the new row is appended, so it is that row's own index, and a further
            // call carries on below the existing rows.
            const int row = static_cast<int>(m_grid.size());
            BallRow& balls = m_grid.emplace_back();
            for (int column = 0; column < kColumns; ++column) {
                Ball* ball = balls.emplace_back(AddBall(*m_field, CellCentre({row, column}), {row, column}));
                ball->GetSprite()->setPosition(ball->GetPosition() - m_field->getPosition());
                ball->SetBoard(this);
            }
        }
    }

    BubblesNode* m_field;
    BubblesNode* m_cannonBalls;

private:
    engine::RefPtr<PhysicsWorld> m_world = engine::make<PhysicsWorld>();
    BallGrid m_grid;
    // Declared after the world and the grid, so it is destroyed before either of them.
    std::unique_ptr<BallRopeManager> m_ropes;
    Node* m_cannon;
    Node* m_cannonBack;
    Node* m_target;
    Node* m_explosions;
    engine::MotionStreak* m_streak;
    engine::RefPtr<Ball> m_myBall;
    engine::RefPtr<Ball> m_nextBall;
    engine::RefPtr<Ball> m_boostBall;
};
