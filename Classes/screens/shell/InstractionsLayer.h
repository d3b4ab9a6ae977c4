#pragma once

#include <array>
#include <string>

#include "board/Ball.h"
#include "engine/scene/Scene.h"

/// How to play, on five pages that are turned by swiping. Swiping past either end returns to the main menu.
class InstractionsLayer : public engine::Layer {
public:
    static constexpr int kPageCount = 5;

    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static InstractionsLayer* create() { return engine::makeInitialised<InstractionsLayer>(); }
    virtual bool init();

    engine::TouchClaim onTouchBegan(engine::Point location) override;
    void onTouchMoved(engine::Point location) override;
    void onTouchEnded(engine::Point location) override;
    void onTouchCancelled(engine::Point location) override;
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

    /// What a key does on a screen that is worked with direction keys.
    void HandleDirectionKey(engine::KeyCode key);

private:
    void FillInstractions();
    void CreateInstructionsView();
    void AddAimingLesson(float unit);
    void AddShootingLesson(float unit);
    void AddCaption(const char* text, float y);
    void AddPageDots();

    /// `step` is 1 for the next page and -1 for the one before.
    void TurnPage(int step);
    void SlideToCurrentPage();

    engine::RefPtr<engine::Node> m_pPagesNode;
    int m_nCurrentPage = 0;
    float m_fSwipeStartX = 0;
    float m_fSwipePreviousX = 0;
    float m_fSwipeLatestX = 0;
    float m_fDotScale = 0;
    /// The first page is drawn straight into the pages' node, and has neither a node nor a text.
    std::array<engine::RefPtr<engine::Node>, kPageCount> m_pPageNodes;
    std::array<engine::RefPtr<engine::Sprite>, kPageCount> m_pPageDots;
    std::array<std::string, kPageCount> m_pPageTexts;
    engine::RefPtr<Ball> m_pDemoBall;
};
