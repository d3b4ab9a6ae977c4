// The end of a classic game, and the popup that follows it.

#include <algorithm>
#include <array>

#include "engine/platform/KeyValueStore.h"
#include "screens/classic/AdClock.h"
#include "screens/classic/LevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "screens/shell/WelcomeScreen.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "services/AdmobHelper.h"
#include "services/GameCenter.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"
#include "ui/SceneChanges.h"
#include "ui/ScoreSharing.h"

using namespace engine;

namespace {

/// The runs of wins that earn an achievement.
constexpr std::array kRewardedStreaks{1, 3, 5, 10};

// A widget is null when the layout lacks it, which has been reported.

void ShowBanner(Widget* banner, bool shown) {
    if (!banner) return;
    // The two banners share the popup, and ShowResult() sets both each time, so exactly one of
    // those present is shown.
    banner->setVisible(shown);
    banner->setEnabled(shown);
}

void ShowNumber(std::initializer_list<TextWidget*> labels, int number) {
    for (TextWidget* label : labels) {
        if (label) label->setString(std::to_string(number));
    }
}

}  // namespace

// Settles the score and the records, then leads to the popup. A win goes straight on to
// OnGameOverAnimEnd(); a loss is handed to the rules through GameIsOver(), and the popup waits
// until OnGameOverAnimEnd() is called.
void LevelLayer::OnGameEnd(bool won, EOnGameEndReason /*reason*/) {
    // Keeps the back key from leaving the screen before the popup is up; OnGameOverAnimEnd() turns
    // keys on again.
    m_bKeysEnabled = false;
    // From here SaveBubbles() returns at once, so it cannot write back the game discarded below.
    m_bGameRunning = false;
    m_bWon = won;
    SavedGame::Discard();

    // A win doubles the score.
    if (won) m_oMode->SetScore(AddWithinInt(m_oMode->GetScore(), m_oMode->GetScore()));
    // Must follow the doubling and come before ShowResult(): a win at 4000 is compared as 8000,
    // and the popup reads the best score from the store.
    RecordTopScore();

    if (won) {
        PlayEffect(SharedFiles::getInstance()->GetClapSound());
        OnGameOverAnimEnd();
    } else {
        m_oMode->GameIsOver();
    }
}

// The result is written into the labels before the popup opens, so it never opens with old
// numbers. m_bWon has to be set by then, as both the banners and the streak read it.
void LevelLayer::OnGameOverAnimEnd() {
    ShowResult();
    m_oAfterGamePopup->Open();
    showFullScreenAd();
    m_bKeysEnabled = true;
    RecordWinStreak();
}

void LevelLayer::ShowResult() {
    ShowBanner(m_oWonText, m_bWon);
    ShowBanner(m_oGameOverText, !m_bWon);
    ShowNumber({m_oScoreTextBack, m_oScoreTextFront}, m_oMode->GetScore());
    // On a new record this is the score just stored, so both numbers on the popup agree.
    ShowNumber({m_oTopScoreTextBack, m_oTopScoreTextFront}, KeyValueStore::instance().getInt(StoreKeys::kTopScore));
}

void LevelLayer::RecordTopScore() {
    KeyValueStore& store = KeyValueStore::instance();
    const int score = m_oMode->GetScore();
    // Equalling the best score is no record: nothing is stored or reported.
    if (score <= store.getInt(StoreKeys::kTopScore)) return;
    store.setInt(StoreKeys::kTopScore, score);
    GameCenter::reportScore(score);
}

void LevelLayer::RecordWinStreak() {
    KeyValueStore& store = KeyValueStore::instance();
    // A loss stores 0, so the next win starts again at 1. After two wins in a row, a third makes
    // it 3.
    const int wins = m_bWon ? AddWithinInt(store.getInt(StoreKeys::kAchieveWins), 1) : 0;
    store.setInt(StoreKeys::kAchieveWins, wins);
    // The minus sign sets streaks apart from the totals of 1000 and more that ScoreAdded() sends
    // through the same call. A third win sends -3, a fourth sends nothing, and neither does a
    // loss, as 0 is not in the list.
    if (std::ranges::count(kRewardedStreaks, wins) > 0) GameCenter::submitScoreForAchieve(-wins);
}

void LevelLayer::showFullScreenAd() {
    if (!IsAdDue()) return;
    // Stamped before the ad is asked for, so the wait for the next one starts anew whether or not
    // this one appears.
    StampAdClock();
    AdmobHelper::getInstance()->showFullScreenAdPopup([] {});
}

// The popup

void LevelLayer::CreateAfterGameMenu() {
    // Built with the rest of the screen and only filled and opened at the end of a game. Closing
    // does not destroy it.
    m_oAfterGamePopup = BasePopUp::CreateCentral(
        this, "classic_popup.json", /*closeButtonName=*/"", [this] { GameOverPopupClosed(); }, /*ownerRef=*/nullptr,
        /*attachToParent=*/true, /*destroyOnClose=*/false, /*animateCloseButton=*/false);
    BasePopUp& popup = *m_oAfterGamePopup;
    popup.ResizeThePopupDueToLackOfSpace(0, 0);

    // The names must match those in classic_popup.json letter for letter, "yore" included. One
    // that is not found leaves a null, which ShowBanner() and ShowNumber() pass over.
    m_oGameOverText = popup.Find("game_over_txt");
    m_oWonText = popup.Find("won_txt");
    m_oScoreTextBack = popup.Find<TextWidget>("yore_score_txt_back");
    m_oScoreTextFront = popup.Find<TextWidget>("yore_score_txt_front");
    m_oTopScoreTextBack = popup.Find<TextWidget>("top_score_txt_back");
    m_oTopScoreTextFront = popup.Find<TextWidget>("top_score_txt_front");

    // The listeners are virtual, and a call through a member pointer still reaches the override,
    // so a derived screen changes a button by overriding its listener. The inner lambda copies
    // `this` and `listener` because it outlives this function.
    const auto wire = [&](std::string_view button, void (LevelLayer::*listener)(TouchEventType)) {
        popup.OnTouch(button, [this, listener](Widget*, TouchEventType type) { (this->*listener)(type); });
    };
    wire("rplay_btn", &LevelLayer::onReplayClicked);
    wire("brag_btn", &LevelLayer::onShareButtonClicked);
    wire("exit_btn", &LevelLayer::onCloseLevelCLicked);
    wire("more_games_btn", &LevelLayer::onMoreGamesClicked);
    wire("atc_btn", &LevelLayer::onLeaderBoardCLicked);
}

void LevelLayer::onReplayClicked(TouchEventType type) {
    if (type == TouchEventType::Ended) newGameButtonClicked();
}

void LevelLayer::onShareButtonClicked(TouchEventType type) {
    if (type == TouchEventType::Ended) shareButtonClicked();
}

void LevelLayer::onCloseLevelCLicked(TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // Also the way out for the back key, which comes here through GameOverPopupClosed().
    SavedGame::Reset();
    exitButtonClicked();
}

void LevelLayer::onMoreGamesClicked(TouchEventType type) {
    if (type == TouchEventType::Ended) moreGamesButtonClicked();
}

void LevelLayer::onLeaderBoardCLicked(TouchEventType type) {
    if (type == TouchEventType::Ended) leaderBoardButtonClicked();
}

void LevelLayer::newGameButtonClicked() {
    // Has to come before createScene(): a new screen carries on any saved game it finds, and a
    // replay from the in-game menu would go on with an old one.
    SavedGame::Reset();
    SlideToScene(Edge::Left, createScene());
}

void LevelLayer::shareButtonClicked() {
    ShareClassicScore(m_oMode->GetScore());
}

void LevelLayer::exitButtonClicked() {
    MoveToScene(Edge::Left, WelcomeScreen::createScene());
}

void LevelLayer::leaderBoardButtonClicked() {
    GameCenter::ShowLeaderBoards();
}

void LevelLayer::moreGamesButtonClicked() {
    ZandrilCrossPromotion& offers = *ZandrilCrossPromotion::getInstance();
    // Without a stocked offer for this unit the button falls back on the ad service's own page of
    // games.
    if (!offers.hasAdForUnit(ZandrilCrossPromotion::kStarterUnit)) {
        AdmobHelper::getInstance()->moreGamesClicked();
        return;
    }
    // Captures nothing from this screen, so it can run when the offer arrives even if the screen
    // has gone by then. The map is made only at that moment.
    const auto open = [](const SPromotionalAd& offer) {
        ZandrilCrossPromotionScene::Open(ECPSceneMode::MoreGames, Sprite::create("game_bg.png"),
                                         Sprite::create(ZandrilCrossPromotionScene::kCloseImage), offer,
                                         SharedFiles::getInstance()->GetComboFont(),
                                         ZandrilCrossPromotionScene::kTitleColor, LevelsMapLayer::createScene());
    };
    ZandrilCrossPromotionScene::FetchOffer(ZandrilCrossPromotion::kStarterUnit, false, open, [] {});
}
