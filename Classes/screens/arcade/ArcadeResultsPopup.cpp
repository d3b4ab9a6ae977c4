#include "screens/arcade/ArcadeResultsPopup.h"

#include "screens/arcade/Bobbing.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr const char* kChestPanel = "bomb_tresure_chest_panel";
/// A text is two labels: a shadow and its face.
constexpr std::array kTextLayers{"_back", "_front"};
const std::string kShotsCaption = "shots_taken_txt";
const std::string kShotsNumber = "scorenum_small_txt";

// In widths of the panel that they are on.
constexpr float kShotsCaptionWidth = 0.65f;
constexpr float kShotsNumberWidth = 0.15f;
constexpr float kChestWidth = 1.5f;

constexpr int kChestZOrder = 100;
constexpr int kBombZOrder = 105;

}  // namespace

ArcadeResultsPopup::ArcadeResultsPopup(Node& screen, Handlers handlers)
    : ResultsPopup(screen, std::move(handlers)), m_oRewardBomb(Sprite::createWithSpriteFrameName("bomb.png")) {
    FitShotsTaken();
    AddChest();
    m_oRewardBomb->setName("reward_bomb");
    GetPopup()->addChild(m_oRewardBomb, kBombZOrder);
}

void ArcadeResultsPopup::FitShotsTaken() {
    const Widget* panel = GetPopup()->Find("topScore_panel");
    if (!panel) return;
    const float width = panel->getContentSize().width;
    for (const char* layer : kTextLayers) {
        if (Widget* caption = GetPopup()->Find(kShotsCaption + layer)) FitWidth(*caption, kShotsCaptionWidth * width);
        if (Widget* number = GetPopup()->Find(kShotsNumber + layer)) FitWidth(*number, kShotsNumberWidth * width);
    }
}

void ArcadeResultsPopup::AddChest() {
    Widget* panel = GetPopup()->Find(kChestPanel);
    if (!panel) return;
    const Size room = panel->getContentSize();
    const Size chest = m_oChest.emplace(*panel, kChestZOrder, kChestWidth * room.width).GetSize();
    m_oChest->picture->setAnchorPoint(kAnchorLowerLeft);
    m_oChest->count->setPosition({room.width - 0.05f * chest.width, room.height - 0.35f * chest.height});
}

void ArcadeResultsPopup::Open(bool won, int score, int shots, bool offersReward) {
    for (const char* layer : kTextLayers) {
        GetPopup()->SetText(kShotsNumber + layer, std::to_string(shots));
    }
    GetPopup()->SetVisible(kChestPanel, won);

    // The last reward may have been in flight when the popup closed.
    m_oRewardBomb->stopAllActions();
    RestBomb(*m_oRewardBomb);
    m_oRewardBomb->setVisible(won && offersReward);
    m_oRewardBomb->runAction(Bob(m_oRewardBomb->getBoundingBox().size.width / 4));
    ResultsPopup::Open(won, score);
}

void ArcadeResultsPopup::ShowBombCount(int bombs) {
    if (m_oChest) m_oChest->count->setString(std::to_string(bombs));
}

void ArcadeResultsPopup::BombToChestInPopUp(std::vector<ActionPtr>& actions) const {
    actions.push_back(FlyBombToChest(*m_oRewardBomb));
}
