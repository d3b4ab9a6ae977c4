// The puzzle screen's in-game menu, and what opens from it.

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "services/AdmobHelper.h"
#include "services/GameCenter.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr float kItemScale = 1.15f;

constexpr int kInstructionsZOrder = 255;
constexpr float kInstructionsFadeSeconds = 0.3f;

// The two halves of the music button's picture.
constexpr Rect kMusicOnRect{0, 220, 211, 219};
constexpr Rect kMusicOffRect{0, 0, 211, 219};

/// A place in the panel's row of items.
constexpr Point Slot(int index) {
    return {240 + 100.f * index, 85};
}

void NoteFirstRun() {
    KeyValueStore& store = KeyValueStore::instance();
    if (store.getBool(StoreKeys::kFirstRun)) return;
    store.setBool(StoreKeys::kFirstRun, true);
    store.setBool(StoreKeys::kRated, false);
    store.setBool(StoreKeys::kLiveHelp, false);
}

void Fade(Node& instructions, std::uint8_t opacity) {
    instructions.stopAllActions();
    instructions.runAction(fadeTo(kInstructionsFadeSeconds, opacity));
}

}  // namespace

void PuzzleLevelLayer::CreateInGameMenu() {
    NoteFirstRun();
    m_oMenu = std::make_unique<InGameMenu>(*this);

    const MenuItem* sound = m_oMenu->AddSoundItem(kItemScale, Slot(0), [this] { soundOnOffButtonClicked(); });
    DefaultBubbleMenuItem* services = m_oMenu->AddItem("atc_btn.png", 1, Slot(1), [this] {
        if (!m_bInstructionsShown) m_oServicesPopup->Open();
    });
    services->SetRestingScale(ScaleForWidth(*services, sound->getBoundingBox().size.width));
    m_oMenu->AddSocialItems(
        kItemScale, Slot(2), [this] { connectFcebookButtonClicked(); }, [this] { disconnectFcebookButtonClicked(); });
    m_oMenu->AddItem("info_btn.png", kItemScale, Slot(3), [this] { openInstruction(); });
    m_oMenu->AddItem("lose_win_popup_replay_btn.png", kItemScale, Slot(4),
                     [this] { AfterAd(&PuzzleLevelLayer::newGameButtonClicked); });
    m_oMenu->AddItem("map_btn1.png", kItemScale, Slot(5), [this] { AfterAd(&PuzzleLevelLayer::LeaveForMap); });

    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    MenuItem* button = m_oMenu->AddButton(ballWidth, [this] { menuButtonClicked(); });
    button->setPosition({0.75f * ballWidth, m_ptCannonOrigin.y - ballWidth});

    CreateServicesPopup();
}

void PuzzleLevelLayer::CreateServicesPopup() {
    m_oServicesPopup = BasePopUp::CreateCentral(this, "services.json", "x_btn", {}, nullptr, /*attachToParent=*/true,
                                                /*destroyOnClose=*/false, /*animateCloseButton=*/false);
    m_oServicesPopup->ResizeThePopupDueToLackOfSpace(0, 0);
    m_oServicesPopup->OnClick("highscore_btn", GameCenter::ShowLeaderBoards);
    m_oServicesPopup->OnClick("achievment_btn", GameCenter::ShowAchievements);
}

void PuzzleLevelLayer::hideMenu(bool hide, bool keepMenuButton) {
    if (hide || !m_bLevelOver) PlayScreen::hideMenu(hide, keepMenuButton);
}

void PuzzleLevelLayer::connectFcebookButtonClicked() {
    m_oMenu->SetItemsEnabled(false);
    PlayScreen::connectFcebookButtonClicked();
}

// The instructions

void PuzzleLevelLayer::CreateStaticInstructions() {
    m_oInstructionsSprite = CreateInstructionsPanel();
    m_oInstructionsSprite->setPosition(Director::instance().getVisibleSize().centre());
    m_oInstructionsSprite->setOpacity(kTransparent);
    addChild(m_oInstructionsSprite, kInstructionsZOrder);
}

void PuzzleLevelLayer::openInstruction() {
    m_bInstructionsShown = true;
    Fade(*m_oInstructionsSprite, kOpaque);
    m_oMenu->GetButton()->setEnabled(false);
}

void PuzzleLevelLayer::HideInstructions() {
    m_bInstructionsShown = false;
    Fade(*m_oInstructionsSprite, kTransparent);
    m_oMenu->GetButton()->setEnabled(true);
}

void PuzzleLevelLayer::CloseStaticInstructions() {
    HideInstructions();
    hideMenu(true, true);
}

// For items that the menu does not show

void PuzzleLevelLayer::rateButtonClicked() {
    AdmobHelper::getInstance()->rateUsClicked();
}

void PuzzleLevelLayer::moreGamesButtonClicked() {
    AdmobHelper::getInstance()->moreGamesClicked();
}

void PuzzleLevelLayer::musicOnOffButtonClicked(DefaultBubbleMenuItem* item) {
    SharedMembers& settings = *SharedMembers::getInstance();
    const bool on = !settings.GetIfMusic();
    settings.SetIfMusic(on);
    if (!on) StopMusic();
    if (!item) return;

    Texture* picture = TextureCache::instance().addImage("menu_music_btn.png");
    if (!picture) return;
    const RefPtr<SpriteFrame> frame = make<SpriteFrame>(picture, on ? kMusicOnRect : kMusicOffRect);
    item->changeImageFrames(frame, frame, item->Getm_fOrigscale_x(), item->Getm_fOrigscale_y());
}

float PuzzleLevelLayer::baseMoveToPos(bool up) const {
    return up ? -2 * m_oMenu->GetPanel()->getBoundingBox().size.height / 3 : m_oMenu->GetOpenY();
}
