// The classic screen's in-game menu, its instructions and its keys.

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "screens/classic/LevelLayer.h"
#include "screens/shell/WelcomeScreen.h"
#include "services/GameCenter.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

// Builds the in-game menu and the instructions panel, and handles the keys. The flag
// m_bInstructionsHidden says where the panel is or is heading; openInstructionPopup() alone turns
// it over, and touches and menu changes go through DismissInstructions(), which acts only while
// the panel is showing. The home item takes the same path as the back key, so both save the game
// and both are ignored while keys are off.
constexpr float kItemScale = 0.9f;
constexpr float kReplayScale = 0.95f * kItemScale;

// From left to right, in the pixels of the panel's picture.
constexpr float kRowY = 55;
constexpr Point kSoundPlace{180, kRowY};
constexpr Point kAchievementsPlace{250, kRowY};
constexpr Point kHighScorePlace{324, kRowY};
constexpr Point kInfoPlace{393, kRowY};
constexpr Point kSocialPlace{467, kRowY};
constexpr Point kReplayPlace{540, kRowY};
constexpr Point kHomePlace{615, kRowY};

// In shares of the screen.
constexpr float kMenuButtonWidth = 0.085f;
constexpr float kMenuButtonX = 0.95f;
constexpr float kInstructionsY = 0.65f;

constexpr float kInstructionsSlideSeconds = 0.5f;
constexpr int kCrossPromotionZOrder = 300;
/// In the offer's own widths, so that it stands just clear of the edge.
constexpr float kOfferX = 1.05f / 2;

/// Saves without leaving. None of the present hosts has such a key.
constexpr auto kSaveKey = static_cast<KeyCode>(4176);

Sprite* CreateMusicPicture() {
    const SharedFiles& files = *SharedFiles::getInstance();
    const bool isOn = SharedMembers::getInstance()->GetIfMusic();
    return Sprite::create(isOn ? files.GetInGameMusicOnImage() : files.GetInGameMusicOffImage());
}

}  // namespace

void LevelLayer::CreateInGameMenu() {
    const float screenWidth = Director::instance().getWinSize().width;
    m_oMenu = std::make_unique<InGameMenu>(*this);
    AddMenuItems();

    Node* button = m_oMenu->AddButton(kMenuButtonWidth * screenWidth, [this] { menuButtonClicked(); });
    // Lowered by half its own height, so that its top is level with the middle of the wooden part,
    // as the tops of the life bar and the score panel are. This is why CreateCannon() must run
    // first.
    button->setPosition(
        {kMenuButtonX * screenWidth, m_oWoodenPart->getPositionY() - button->getBoundingBox().size.height / 2});

    m_oInstructionsPanel = CreateInstructionsPanel();
    m_oInstructionsPanel->setName("instructions");
    // Starts just out of sight below the screen: a panel 400 high is centred at -200, with its top
    // at 0.
    m_oInstructionsPanel->setPosition({screenWidth / 2, -m_oInstructionsPanel->getBoundingBox().size.height / 2});
    addChild(m_oInstructionsPanel, InGameMenu::kZOrder);
}

void LevelLayer::AddMenuItems() {
    InGameMenu& menu = *m_oMenu;
    menu.AddSoundItem(kItemScale, kSoundPlace, [this] { soundOnOffButtonClicked(); });
    // This item starts a new game without saving the present one, unlike the home item.
    menu.AddItem("lose_win_popup_replay_btn.png", kReplayScale, kReplayPlace, [this] {
        hideMenu(true, false);
        newGameButtonClicked();
    });
    menu.AddItem("high_score_btn.png", kItemScale, kHighScorePlace, [this] { showLeaderBoards(); });
    menu.AddItem("info_btn.png", kItemScale, kInfoPlace, [this] { openInstructionPopup(); });
    menu.AddSocialItems(
        kItemScale, kSocialPlace, [this] { connectFcebookButtonClicked(); },
        [this] { disconnectFcebookButtonClicked(); });
    // Sent through the key handler and not straight to backButtonClicked(), so the item is dead
    // whenever keys are: between the end of a game and its popup, for instance.
    menu.AddItem(m_bIsArcade ? "map_btn.png" : "home.png", kItemScale, kHomePlace,
                 [this] { onKeyReleased(KeyCode::Back); });
    menu.AddItem("achivements_btn.png", kItemScale, kAchievementsPlace, [this] { showAchievements(); });
    // Comes after the last AddItem(), so that the whole row is there to be centred.
    menu.CentreItems();

    m_oMusicButton = DefaultBubbleMenuItem::CreateStill("music_btn", CreateMusicPicture(), kItemScale,
                                                        [this](MenuItem*) { musicOnOffButtonClicked(); });
}

void LevelLayer::hideMenu(bool hide, bool keepMenuButton) {
    // The instructions go away whether the menu is being hidden or shown, so they never stay up
    // across a change of the menu.
    DismissInstructions();
    PlayScreen::hideMenu(hide, keepMenuButton);
}

void LevelLayer::musicOnOffButtonClicked() {
    SharedMembers& settings = *SharedMembers::getInstance();
    settings.SetIfMusic(!settings.GetIfMusic());
    Sprite* picture = CreateMusicPicture();
    m_oMusicButton->setImages(picture, picture);
}

void LevelLayer::showLeaderBoards() {
    hideMenu(true, false);
    GameCenter::ShowLeaderBoards();
}

void LevelLayer::showAchievements() {
    hideMenu(true, false);
    GameCenter::ShowAchievements();
}

void LevelLayer::openInstructionPopup() {
    // Turned over first, because the target height below depends on the new value.
    m_bInstructionsHidden = !m_bInstructionsHidden;
    Node& panel = *m_oInstructionsPanel;
    // On a screen 1000 high the panel slides in to 650; out means a full panel height below the
    // bottom edge.
    const float y = m_bInstructionsHidden ? -panel.getBoundingBox().size.height
                                          : kInstructionsY * Director::instance().getWinSize().height;
    // Without this a second tap within the half second would leave two moves pulling the panel in
    // opposite directions.
    panel.stopAllActions();
    panel.runAction(moveTo(kInstructionsSlideSeconds, {panel.getPositionX(), y}));
}

bool LevelLayer::DismissInstructions() {
    // The flag changes when the slide starts, not when it ends, so a second call during the slide
    // already returns false.
    if (m_bInstructionsHidden) return false;
    openInstructionPopup();
    return true;
}

void LevelLayer::onKeyReleased(KeyCode key) {
    // Keys are off until setScene() has finished, and again from the end of a game until its popup
    // opens.
    if (!m_bKeysEnabled) return;
    if (key == KeyCode::Back) backButtonClicked();
    if (key == kSaveKey) SaveBubbles();
}

void LevelLayer::backButtonClicked() {
    // Saved before the scene change, while this screen still holds the board. In the middle of a
    // shot that is the board from before it, and after the end of a game nothing is stored.
    SaveBubbles();
    SlideToScene(Edge::Left, WelcomeScreen::createScene());
}

void LevelLayer::updateCP() {
    const auto inTopLeftCorner = [](Size offer) {
        // Worked out from the offer's own size: one 200 wide and 100 high is centred 105 from the
        // left, which leaves a gap of 5, and 50 below the top of the board.
        const auto top = static_cast<float>(SharedMembers::getInstance()->GetTopHeight());
        return Point(kOfferX * offer.width, top - offer.height / 2);
    };
    OfferCrossPromotion({.place = inTopLeftCorner, .mayOpen = {}}, kCrossPromotionZOrder);
}
