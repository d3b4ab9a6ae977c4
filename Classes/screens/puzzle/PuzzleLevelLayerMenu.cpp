// The puzzle screen's in-game menu, and what opens from it.

#include <algorithm>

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

// Builds the row of menu items, the services popup and the instructions card, and handles their
// taps. CreateInGameMenu comes first, since the card is placed by the open menu's height, and it
// needs the ball width and cannon position already measured. The card lies over the open menu, and
// m_bInstructionsShown tells the touch and key handlers to close it before anything else. Showing
// and hiding the menu passes through hideMenu, which also respects the end of the level.
constexpr float kItemScale = 1.15f;
// The row of items, in the panel's own points.
constexpr Point kFirstSlot{240, 85};
constexpr float kSlotPitch = 100;
/// The menu button's centre, in ball widths from the screen's left edge.
constexpr float kMenuButtonX = 0.75f;
/// In heights of the menu's panel.
constexpr float kStowedPanelY = -2.f / 3;

constexpr int kInstructionsZOrder = 255;
constexpr float kInstructionsFadeSeconds = 0.3f;

// The two halves of the music button's picture.
constexpr Rect kMusicOnRect{0, 220, 211, 219};
constexpr Rect kMusicOffRect{0, 0, 211, 219};

constexpr Point Slot(int index) {
    // Slot(0) is at x 240 and Slot(3) at 240 + 3 * 100 = 540, all at y 85.
    return {kFirstSlot.x + kSlotPitch * index, kFirstSlot.y};
}

void NoteFirstRun() {
    KeyValueStore& store = KeyValueStore::instance();
    // The flag is true once a first run has been noted, so later runs keep the stored answers.
    // setScene reads kLiveHelp only after the menu is built, and so finds the default written
    // below.
    if (store.getBool(StoreKeys::kFirstRun)) return;
    store.setBool(StoreKeys::kFirstRun, true);
    store.setBool(StoreKeys::kRated, false);
    store.setBool(StoreKeys::kLiveHelp, false);
}

void Fade(Node& instructions, std::uint8_t opacity) {
    // A fade still under way would go on changing the opacity against the new one if the card is
    // opened and closed quickly.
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
    // This picture is fitted to the sound item's width on screen instead of using kItemScale, so
    // the sound item has to be added before it.
    services->SetRestingScale(ScaleForWidth(*services, sound->getBoundingBox().size.width));
    m_oMenu->AddSocialItems(
        kItemScale, Slot(2), [this] { connectFcebookButtonClicked(); }, [this] { disconnectFcebookButtonClicked(); });
    m_oMenu->AddItem("info_btn.png", kItemScale, Slot(3), [this] { openInstruction(); });
    m_oMenu->AddItem("lose_win_popup_replay_btn.png", kItemScale, Slot(4), [this] { onReplayClicked(); });
    m_oMenu->AddItem("map_btn1.png", kItemScale, Slot(5), [this] { onCloseLevelCLicked(); });

    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    MenuItem* button = m_oMenu->AddButton(ballWidth, [this] { menuButtonClicked(); });
    button->setPosition({kMenuButtonX * ballWidth, m_ptCannonOrigin.y - ballWidth});

    CreateServicesPopup();
}

void PuzzleLevelLayer::CreateServicesPopup() {
    // The popup outlives its closing, so the menu can open it again, and OnGameEnd and
    // IsBoardCovered can query it without a null check.
    m_oServicesPopup = BasePopUp::CreateCentral(this, "services.json", "x_btn", {}, nullptr, /*attachToParent=*/true,
                                                /*destroyOnClose=*/false, /*animateCloseButton=*/false);
    m_oServicesPopup->ResizeThePopupDueToLackOfSpace(0, 0);
    m_oServicesPopup->OnTouch("highscore_btn",
                              [this](Widget*, TouchEventType type) { onLeaderboardButtonClicked(type); });
    m_oServicesPopup->OnTouch("achievment_btn",
                              [this](Widget*, TouchEventType type) { onAchievmentsButtonClicked(type); });
}

void PuzzleLevelLayer::onLeaderboardButtonClicked(TouchEventType type) {
    // A single tap reports several touch types; acting on the release alone opens the boards once.
    if (type == TouchEventType::Ended) showLeaderBoards();
}

void PuzzleLevelLayer::onAchievmentsButtonClicked(TouchEventType type) {
    if (type == TouchEventType::Ended) showAchievements();
}

void PuzzleLevelLayer::showLeaderBoards() {
    GameCenter::ShowLeaderBoards();
}

void PuzzleLevelLayer::showAchievements() {
    GameCenter::ShowAchievements();
}

void PuzzleLevelLayer::hideMenu(bool hide, bool keepMenuButton) {
    // Hiding is always passed on, but showing is refused once the level is over, so the menu
    // cannot come up over the ending.
    if (hide || !m_bLevelOver) PlayScreen::hideMenu(hide, keepMenuButton);
}

void PuzzleLevelLayer::connectFcebookButtonClicked() {
    // The items are switched off before the base class starts connecting, so another tap cannot
    // start something else meanwhile.
    m_oMenu->SetItemsEnabled(false);
    PlayScreen::connectFcebookButtonClicked();
}

// The instructions

/// The card stands in the middle of the screen, over the open menu. Where the screen is wider than 9:16 the middle is
/// too low, and the card rises until it clears the menu's tab; it shrinks if even the room above that is too short.
void PuzzleLevelLayer::CreateStaticInstructions() {
    m_oInstructionsSprite = CreateInstructionsPanel();
    m_oInstructionsSprite->setName("instructions");
    const Size screen = Director::instance().getVisibleSize();
    const float menuTop = m_oMenu->GetOpenTop();
    // On a screen 1000 high with the menu's top at 300, a card of 800 shrinks to 700, while one of
    // 600 keeps its size.
    if (m_oInstructionsSprite->getBoundingBox().size.height > screen.height - menuTop) {
        FitHeight(*m_oInstructionsSprite, screen.height - menuTop);
    }
    // Measured after any shrinking. In the same example the card of 600 has its centre at max(500,
    // 300 + 300) = 600, so its lower edge just meets the menu's top.
    const float halfHeight = m_oInstructionsSprite->getBoundingBox().size.height / 2;
    m_oInstructionsSprite->setPosition({screen.width / 2, std::max(screen.height / 2, menuTop + halfHeight)});
    // The card is never taken off the screen; opening and closing it only fade its opacity.
    m_oInstructionsSprite->setOpacity(kTransparent);
    addChild(m_oInstructionsSprite, kInstructionsZOrder);
}

void PuzzleLevelLayer::openInstruction() {
    m_bInstructionsShown = true;
    Fade(*m_oInstructionsSprite, kOpaque);
    // The button would otherwise still work the menu beneath the card; HideInstructions enables it
    // again.
    m_oMenu->GetButton()->setEnabled(false);
}

void PuzzleLevelLayer::HideInstructions() {
    m_bInstructionsShown = false;
    Fade(*m_oInstructionsSprite, kTransparent);
    m_oMenu->GetButton()->setEnabled(true);
}

void PuzzleLevelLayer::CloseStaticInstructions() {
    // HideInstructions alone leaves the menu open, as a touch on the card does; this closes both.
    // OnGameEnd calls it without checking that the card is shown, which merely fades a transparent
    // card.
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

void PuzzleLevelLayer::onGameCenterClicked(TouchEventType type) {
    onLeaderboardButtonClicked(type);
}

void PuzzleLevelLayer::musicOnOffButtonClicked(DefaultBubbleMenuItem* item) {
    SharedMembers& settings = *SharedMembers::getInstance();
    const bool on = !settings.GetIfMusic();
    settings.SetIfMusic(on);
    // Turning the music on only changes the setting here; nothing in this method starts a tune.
    if (!on) StopMusic();
    // The setting has already changed by now, so a null item or a texture that fails to load costs
    // only the new picture.
    if (!item) return;

    Texture* picture = TextureCache::instance().addImage("menu_music_btn.png");
    if (!picture) return;
    const RefPtr<SpriteFrame> frame = make<SpriteFrame>(picture, on ? kMusicOnRect : kMusicOffRect);
    item->changeImageFrames(frame, frame, item->Getm_fOrigscale_x(), item->Getm_fOrigscale_y());
}

float PuzzleLevelLayer::baseMoveToPos(bool up) const {
    // `up` selects the stowed place, not the open one: a panel 300 high goes to y -200, and false
    // gives the open position.
    return up ? kStowedPanelY * m_oMenu->GetPanel()->getBoundingBox().size.height : m_oMenu->GetOpenY();
}
