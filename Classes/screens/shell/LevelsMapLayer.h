#pragma once

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "ui/BasePopUp.h"
#include "ui/DefaultBubbleMenuItem.h"

/// The level map: a trail that winds upwards through all the levels, a page of it to each cell of a table. It opens
/// with the player's place in the middle of the view.
class LevelsMapLayer : public engine::ColorLayer, public engine::TableViewDataSource {
public:
    static constexpr int kLevelsPerPage = 14;

    static void PreloadCache();
    /// A scene with a map whose content is built.
    static engine::Scene* createScene();
    static LevelsMapLayer* create() { return engine::makeAutoreleased<LevelsMapLayer>(); }
    LevelsMapLayer();

    void setScene() override;
    void onKeyReleased(engine::KeyCode key) override;

    /// Records the result of the current level, for a play screen that does not do so itself.
    virtual void OnGameEnd(bool won);

    int getCellCount() const override;
    engine::Size getCellSize() const override;
    engine::RefPtr<engine::Node> makeCell(engine::TableView& table, int index) override;

protected:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

private:
    void MeasurePage();
    void IntialPositions();
    /// The height above the foot of the trail of the place that follows `level`.
    float GetHeightAfter(int level) const;
    void CreateTable();
    void CreateTopMenu();
    DefaultBubbleMenuItem* CreateLevelButton(int level, int page);

    void LevelClicked(engine::MenuItem* sender);
    void switchToLevelLayerWithCp();
    void GoBack();
    void soundOnOffButtonClicked();
    void musicOnOffButtonClicked();

    void CreateExitGamePopUp();
    void yesButtonClicked();
    void noButtonClicked();
    void moregamesButtonClicked();

    /// Where the buttons stand on a page, from the bottom up.
    std::array<engine::Point, kLevelsPerPage> m_oTrailPositions;
    /// Never shown: the page and the level buttons are measured by these two.
    engine::RefPtr<engine::Sprite> m_pTrailSprite;
    engine::RefPtr<engine::Sprite> m_pLockSprite;
    int m_nGreatestLevel = 1;
    float m_fButtonScale = 1;
    float m_fPageHeight = 0;
    float m_fPageWidth = 0;
    engine::RefPtr<engine::TableView> m_pTableView;
    engine::RefPtr<BasePopUp> m_pExitPopup;
    engine::RefPtr<DefaultBubbleMenuItem> m_pMusicButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pSoundButton;
};
