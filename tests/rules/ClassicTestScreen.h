/*
 * Stands in for the game screen under the classic rules: it paints a board, loads the cannon and
 * records the points, turns and endings that the rules report. A subclass makes the rules and
 * hands them to Start, which has to run before anything uses m_rules.
 */
#pragma once

#include <optional>

#include "board/DollsBubbleManager.h"
#include "engine/render/Armature.h"
#include "rules/BaseBubblesModeProtocol.h"
#include "tests/rules/TestScreen.h"

/// The test screen of the classic rules, and of rules that are built on them.
template <class Rules>
class ClassicTestScreen : public TestScreen<BaseBubblesModeProtocol> {
public:
    ClassicTestScreen() : TestScreen(kVisibleRows) {}

    std::optional<Cell> Landing(float angle) {
        return m_rules->Algorithm().Trace(this, angle, kCannonAt, [](engine::Point) {});
    }

    // The returned value becomes the rules' score: with a factor of 3, 10 points turn a total of 0
    // into 30.
    int ScoreAdded(int points, int total) override {
        m_points.push_back(points);
        return total + m_scoreFactor * points;
    }
    void OnGameEnd(bool won, EOnGameEndReason reason) override {
        TestScreen::OnGameEnd(won, reason);
        if (!won) m_rules->GameIsOver();
    }
    float GetCannonInitialScale() const override { return 1; }
    void TurnEnded() override { ++m_turns; }
    void SetCurrentBallCalled() override {}

    DollsBubbleManager* GetDollsBubbleManager() override { return &m_dolls; }
    void pushdoll(engine::Armature* doll) override { m_freedDolls->addChild(doll); }
    Node* GetDollsNode() override { return m_freedDolls; }

    engine::RefPtr<Rules> m_rules;
    int m_scoreFactor = 1;
    std::vector<int> m_points;

protected:
    // The board has to be painted before AfterBubblesLoaded, which goes over it to find special
    // cells such as seeds.
    void Start(const Picture& picture, engine::RefPtr<Rules> rules) {
        m_rules = std::move(rules);
        Paint(picture);
        GetMyBall()->SetColor(GetNewColor());
        GetNextBall()->SetColor(GetNewColor());
        m_rules->AfterBubblesLoaded();
    }

private:
    DollsBubbleManager m_dolls{this, this};
    Node* m_freedDolls = AddChild(Node::create());
};
