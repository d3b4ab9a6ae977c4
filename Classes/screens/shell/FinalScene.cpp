/*
 * Lays out the result of a classic game from the top down, with one running height passed from
 * step to step. init() starts y under the top edge, and AddBoard() and AddScore() each hang their
 * pictures from it and return where the next part begins, until initMenu() places the buttons at
 * what is left. The banner ad is shown once the transition in is over, and hidden as the one out
 * starts.
 */
#include "screens/shell/FinalScene.h"

#include <algorithm>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/CharMapLabel.h"
#include "engine/scene/Director.h"
#include "screens/classic/LevelLayer.h"
#include "screens/shell/ScreenParts.h"
#include "screens/shell/WelcomeScreen.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

constexpr int kMenuZOrder = 1;
constexpr std::int64_t kClearedScoreFactor = 2;
constexpr Size kDigitSize{100, 140};
constexpr float kLowScreenHeight = 500;

// In ball widths.
constexpr float kTopMargin = 0.5f;
constexpr float kGapBelowTitle = 0.3f;

// As shares of the play width.
constexpr float kBoardWidth = 0.8f;
constexpr float kTitleWidth = 0.6f;

// As shares of the screen's height.
constexpr float kScoreCaptionHeight = 0.0346875f;
constexpr float kTopScoreCaptionHeight = 1.3f * kScoreCaptionHeight;
constexpr float kDigitsHeight = 0.0325f;
constexpr float kButtonWidth = 0.11f;
// On a sizing height of 1000 the two buttons are 110 wide with centres 73 to either side of the
// middle, which leaves about 37 between them.
constexpr float kButtonOffset = 0.66f / 9;
constexpr float kMoreGamesWidth = 0.22f;

// How far down the next thing starts, in heights of the thing named.
constexpr float kBannerPitch = 1.5f;
constexpr float kBoardPitch = 0.1f;
constexpr float kDigitsPitch = 1.3f;
constexpr float kButtonPitch = 1.5f;

/// Hangs the node from `y` in the middle of the screen, and returns its height.
float Hang(Node& screen, Node* node, float y) {
    // The node must have its final scale by now, since the height returned decides where the next
    // one goes.
    AddAt(screen, node, kAnchorTop, {GetPlayX(0.5f), y});
    return GetScaledSize(*node).height;
}

}  // namespace

bool FinalScene::init(bool screenCleared, int score) {
    m_bScreenCleared = screenCleared;
    m_nScore = score;
    setKeypadEnabled(true);
    AddBackground(*this);

    float y = getContentSize().height - kTopMargin * GetLayoutUnit();
    SharedMembers& members = *SharedMembers::getInstance();
    // Flips the shared flag between 0 and 1 with each final screen made. When it turns 0, the
    // column starts one and a half banner heights lower, to leave the top to the ad.
    members.SetIsAdOnTop(1 - members.GetIsAdOnTop());
    if (members.GetIsAdOnTop() == 0) y -= kBannerPitch * AdmobHelper::getBannerHeight();

    // The factor is 64 bits wide, so doubling cannot overflow: 1,500,000,000 becomes
    // 3,000,000,000, which is past what a 32-bit int holds.
    const std::int64_t shownScore = screenCleared ? kClearedScoreFactor * score : score;
    // An imported or edited top score may be below zero, and the digits have no minus sign.
    const int topScore = std::max(KeyValueStore::instance().getInt(StoreKeys::kTopScore), 0);
    y = AddBoard(y);
    y = AddScore("score", "popup_yourscore.png", kScoreCaptionHeight, shownScore, y);
    y = AddScore("top_score", "popup_topscore.png", kTopScoreCaptionHeight, topScore, y);

    m_pMenu = initMenu(y);
    m_pMenu->setPosition({GetPlayX(0.5f), 0});
    addChild(m_pMenu, kMenuZOrder);
    return true;
}

float FinalScene::AddBoard(float y) {
    // Only a tenth of the board's height is taken off, because what follows lies over the board.
    // On a board 600 high the title starts 60 below its top.
    y -= kBoardPitch * Hang(*this, CreatePicture("popup_bg.png", kBoardWidth * GetPlayWidth()), y);
    Sprite* title =
        CreatePicture(m_bScreenCleared ? "screen_cleared.png" : "game_is_over.png", kTitleWidth * GetPlayWidth());
    title->setName("title");
    return y - Hang(*this, title, y) - kGapBelowTitle * GetLayoutUnit();
}

float FinalScene::AddScore(const char* name, const char* captionFile, float captionHeight, std::int64_t score,
                           float y) {
    const float screenHeight = GetSizingHeight();
    Sprite* caption = Sprite::create(captionFile);
    FitHeight(*caption, captionHeight * screenHeight);
    y -= Hang(*this, caption, y);

    Node* digits = CharMapLabel::create(std::to_string(score), "gameover_font.png", kDigitSize);
    digits->setName(name);
    FitHeight(*digits, kDigitsHeight * screenHeight);
    // At a sizing height of 1000 the digits are 32.5 high, and the next part starts 42.25 below
    // their top.
    return y - kDigitsPitch * Hang(*this, digits, y);
}

Menu* FinalScene::initMenu(float y) {
    const float screenHeight = GetSizingHeight();
    const float width = kButtonWidth * screenHeight;
    const float offset = kButtonOffset * screenHeight;

    m_pShareButton =
        CreateButton("share_btn", "share.png", width, {-offset, y}, [this](MenuItem*) { shareButtonClicked(); });
    m_pShareButton->setAnchorPoint(kAnchorTop);
    m_pNewGameButton =
        CreateButton("new_game_btn", "newgame.png", width, {offset, y}, [this](MenuItem*) { newGameButtonClicked(); });
    const float buttonHeight = GetScaledSize(*m_pNewGameButton).height;
    // Share hangs from its top edge at y. This one keeps its anchor in the middle, so lowering it
    // by half its height brings the tops level.
    m_pNewGameButton->setPositionY(y - buttonHeight / 2);

    // A screen of exactly 500 counts as low too, and the menu below then gets a null third entry.
    if (getContentSize().height > kLowScreenHeight) {
        m_pMoreGamesButton =
            CreateButton("more_games_btn", "more_games.png", kMoreGamesWidth * screenHeight,
                         {0, y - kButtonPitch * buttonHeight}, [this](MenuItem*) { moreGamesButtonClicked(); });
        m_pMoreGamesButton->setAnchorPoint(kAnchorTop);
    }
    return Menu::create({m_pShareButton, m_pNewGameButton, m_pMoreGamesButton});
}

void FinalScene::onEnterTransitionDidFinish() {
    AdmobHelper::getInstance()->showAds();
    if (SharedMembers::getInstance()->GetIfSound()) StartMusic(SharedFiles::getInstance()->GetMainBackgroundMusic());
    Analytics::getInstance()->trackScreen("FinalScene");
}

void FinalScene::onExitTransitionDidStart() {
    AdmobHelper::getInstance()->hideAd();
}

void FinalScene::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) SlideToScene(Edge::Left, WelcomeScreen::createScene());
}

void FinalScene::shareButtonClicked() {
    BubblesClient::getInstance()->fbShare(m_nScore);
}

void FinalScene::newGameButtonClicked() {
    SlideToScene(Edge::Left, LevelLayer::createScene());
}
