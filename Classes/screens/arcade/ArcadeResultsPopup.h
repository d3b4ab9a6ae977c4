#pragma once

#include "engine/render/Label.h"
#include "ui/ResultsPopup.h"

/// The results of an arcade level. A win adds the shots taken, the treasure chest, and the bomb that three stars earn.
class ArcadeResultsPopup : public ResultsPopup {
public:
    ArcadeResultsPopup(engine::Node& screen, Handlers handlers);

    /// The reward shows over the third star, unless it has been won before.
    void Open(bool won, int score, int shots, bool offersReward);
    void ShowBombCount(int bombs);
    /// Appends the reward's flight into the chest.
    void BombToChestInPopUp(std::vector<engine::ActionPtr>& actions) const;

private:
    void FitShotsTaken();
    void AddChest();

    // All but the bomb are null when the layout has no place for them.
    engine::RefPtr<engine::Widget> m_pChestPanel;
    engine::RefPtr<engine::Sprite> m_pPopupTreasureChest;
    engine::RefPtr<engine::Label> m_pPopupBombsCountLabel;
    engine::RefPtr<engine::Sprite> m_pRewardBomb;
};
