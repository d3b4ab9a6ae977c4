/*
 * Adds the arcade's shots, chest and reward bomb to the common results popup. The constructor fits
 * and builds them once, and Open fills in the numbers and puts the bomb back in its place for each
 * showing. After a win the caller then sets the count on the chest and may have the bomb's flight
 * added to its own list of actions, so Open has to come before both. Parts that need a panel which
 * the layout lacks are left out.
 */
#include "screens/arcade/ArcadeResultsPopup.h"

#include "screens/arcade/Bobbing.h"
#include "screens/arcade/TreasureChest.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

/// A text is two labels: a shadow and its face.
constexpr std::array kTextLayers{"_back", "_front"};
// These names lack their ending. With the layers above they become, for example,
// yore_score_won_txt_back and yore_score_won_txt_front.
const std::string kScore = "yore_score_won_txt";
const std::string kShotsCaption = "shots_taken_txt";
const std::string kShotsNumber = "scorenum_small_txt";

// In widths of the panel that they are on.
constexpr float kShotsCaptionWidth = 0.65f;
constexpr float kShotsNumberWidth = 0.15f;
// The chest is wider than its panel and overhangs it on the right: a panel 100 wide gets a chest
// of 150.
constexpr float kChestWidth = 1.5f;

/// From the upper right corner of the chest's panel, in chests.
constexpr Point kTagOffset{-0.05f, -0.35f};
/// In bomb widths.
constexpr float kBombBob = 0.25f;

// These two are not weighed against each other: the chest is ordered among the children of its
// panel, the bomb among those of the popup.
constexpr int kChestZOrder = 100;
constexpr int kBombZOrder = 105;

}  // namespace

ArcadeResultsPopup::ArcadeResultsPopup(Node& screen, Handlers handlers)
    : ResultsPopup(screen, std::move(handlers)), m_pRewardBomb(Sprite::createWithSpriteFrameName("bomb.png")) {
    FitShotsTaken();
    AddChest();
    m_pRewardBomb->setName("reward_bomb");
    GetPopup()->addChild(m_pRewardBomb, kBombZOrder);
}

void ArcadeResultsPopup::FitShotsTaken() {
    const Widget* panel = GetPopup()->Find("topScore_panel");
    // The panel's width is the measure for the texts, so without it they keep their size.
    if (!panel) return;
    const float width = panel->getContentSize().width;
    for (const char* layer : kTextLayers) {
        if (Widget* caption = GetPopup()->Find(kShotsCaption + layer)) FitWidth(*caption, kShotsCaptionWidth * width);
        if (Widget* number = GetPopup()->Find(kShotsNumber + layer)) FitWidth(*number, kShotsNumberWidth * width);
    }
}

void ArcadeResultsPopup::AddChest() {
    m_pChestPanel = GetPopup()->Find("bomb_tresure_chest_panel");
    if (!m_pChestPanel) return;
    const Size room = m_pChestPanel->getContentSize();
    m_pPopupTreasureChest = CreateTreasureChest(kChestWidth * room.width);
    m_pPopupTreasureChest->setAnchorPoint(kAnchorLowerLeft);
    m_pChestPanel->addChild(m_pPopupTreasureChest, kChestZOrder);

    const Size chest = m_pPopupTreasureChest->getBoundingBox().size;
    m_pPopupBombsCountLabel = CreateBombsCountLabel(*m_pPopupTreasureChest);
    // In a panel of 100 by 80 with a chest of 150 by 120, the number stands at 100 - 7.5 = 92.5
    // and 80 - 42 = 38.
    m_pPopupBombsCountLabel->setPosition(
        {room.width + kTagOffset.x * chest.width, room.height + kTagOffset.y * chest.height});
    m_pChestPanel->addChild(m_pPopupBombsCountLabel, kChestZOrder);
}

void ArcadeResultsPopup::Open(bool won, int score, int shots, bool offersReward) {
    // The shadow and the face have to get the same text, or the old number would show behind the
    // new one.
    for (const char* layer : kTextLayers) {
        GetPopup()->SetText(kScore + layer, std::to_string(score));
        GetPopup()->SetText(kShotsNumber + layer, std::to_string(shots));
    }
    if (m_pChestPanel) m_pChestPanel->setVisible(won);

    // The last reward may have been in flight when the popup closed.
    m_pRewardBomb->stopAllActions();
    RestBomb(*m_pRewardBomb);
    m_pRewardBomb->setVisible(won && offersReward);
    // The bobbing is relative to where the bomb is and is measured by its size, so it starts only
    // after RestBomb. A bomb 40 wide rises by 10.
    m_pRewardBomb->runAction(Bob(kBombBob * m_pRewardBomb->getBoundingBox().size.width));
    ResultsPopup::Open(won, score);
}

void ArcadeResultsPopup::ShowBombCount(int bombs) {
    if (m_pPopupBombsCountLabel) m_pPopupBombsCountLabel->setString(std::to_string(bombs));
}

void ArcadeResultsPopup::BombToChestInPopUp(std::vector<ActionPtr>& actions) const {
    // Nothing moves yet: the flight plays when the caller runs the list, after the actions already
    // in it.
    actions.push_back(FlyBombToChest(*m_pRewardBomb));
}
