#pragma once

#include <optional>

#include "tests/rules/TestScreen.h"
#include "tests/support/EngineTest.h"

/// Plays on a test screen. The screen holds its rules as `m_rules`, and finds a shot's cell with `Landing(angle)`.
template <class Screen>
class RulesTest : public EngineTest {
protected:
    static constexpr float kWidestAim = 76;
    static constexpr float kHair = 0.01f;

    Screen& screen() { return *m_screen; }
    auto& rules() { return *m_screen->m_rules; }

    template <class... Args>
    void Open(Args&&... args) {
        m_screen = show(engine::makeAutoreleased<Screen>(std::forward<Args>(args)...));
    }

    void Load(int color) {
        screen().GetMyBall()->SetColor(ToColor(color));
        screen().GetMyBall()->updateSprite();
    }

    void Fire(float angle) {
        screen().GetCannon()->setRotation(angle);
        rules().OnFingerUp(screen().GetMyBall());
    }

    /// Fires the straightest shot that ends in the cell.
    void FireInto(Cell cell, int color) {
        Load(color);
        for (float lean = 0; lean <= kWidestAim; lean += 0.5f) {
            for (const float angle : {lean, -lean}) {
                if (screen().Landing(angle) == cell) return Fire(angle);
            }
        }
        FAIL() << "No shot ends in row " << cell.row << ", column " << cell.column;
    }

    /// Runs until the cannon is free again, or the game has ended.
    void FinishTurn() {
        ASSERT_TRUE(runUntil([this] { return !rules().GetIfTouched() || !screen().m_endings.empty(); }, 20));
    }

    void Play(Cell cell, int color) {
        FireInto(cell, color);
        FinishTurn();
    }

    /// Plays the loaded ball where it joins the biggest group, as high up as it can.
    void PlayGreedily() {
        std::pair<size_t, int> best{0, 0};
        float bestAngle = 0;
        for (float angle = -kWidestAim; angle <= kWidestAim; angle += 2) {
            const std::optional<Cell> cell = screen().Landing(angle);
            if (!cell) continue;
            std::vector<Ball*> group{screen().GetBubbleAt(*cell)};
            for (const Cell beside : GridSearch::GetCloseBubblesIndices(*cell)) {
                GridSearch(screen()).FillMatch(beside, screen().GetMyBall()->GetColor(), false, group);
            }
            if (const std::pair worth{group.size(), -cell->row}; worth > best) {
                best = worth;
                bestAngle = angle;
            }
        }
        Fire(bestAngle);
        FinishTurn();
    }

    /// Puts the finger somewhere, as seen from the cannon.
    static void Touch(engine::Point offset) {
        SharedMembers::getInstance()->SetTouchX(Screen::kCannonAt.x + offset.x);
        SharedMembers::getInstance()->SetTouchY(Screen::kCannonAt.y + offset.y);
    }

    int TimesHeard(const std::string& sound) const { return static_cast<int>(std::ranges::count(m_sounds, sound)); }

    /// Plays `startTurn` over and over, dropping the rules a frame later each time, and lets what they started run out.
    void ExpectToSurviveLosingTheRules(const std::function<void()>& startTurn, int frames) {
        for (int frame = 0; frame < frames; frame += 1 + frame / 30) {
            startTurn();
            runFrames(frame);
            const auto news = [this] { return std::tuple(screen().Look(), screen().m_turns, screen().m_endings); };
            const auto before = news();
            screen().m_rules.reset();
            runFrames(frames - frame);
            ASSERT_EQ(news(), before) << "dropped at frame " << frame;
        }
    }

private:
    Screen* m_screen = nullptr;
};
