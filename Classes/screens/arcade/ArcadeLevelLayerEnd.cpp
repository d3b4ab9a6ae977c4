// The end of an arcade level, the popups that follow it, and the ways back to the map.

#include "engine/action/Actions.h"
#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "services/GameCenter.h"
#include "ui/ExitPopups.h"
#include "ui/SceneChanges.h"
#include "ui/ScoreSharing.h"

using namespace engine;

namespace {

/// The first time that a level earns this many stars, it earns a bomb too.
constexpr int kStarsForReward = 3;

}  // namespace

void ArcadeLevelLayer::CreateAfterGameMenu() {
    const auto click = [this](auto listener) { return std::bind_front(listener, this, TouchEventType::Ended); };
    m_oResults.emplace(*this, ResultsPopup::Handlers{.dismissed = [this] { GameOverPopupClosed(); },
                                                     .replay = click(&ArcadeLevelLayer::onReplayClicked),
                                                     .next = click(&ArcadeLevelLayer::onNextClicked),
                                                     .share = click(&ArcadeLevelLayer::onShareButtonClicked),
                                                     .map = click(&ArcadeLevelLayer::onCloseLevelCLicked)});
    m_oAfterGamePopup = m_oResults->GetPopup();

    const auto addBombs = [this](int bombs) {
        m_oBombs->Add(bombs);
        return true;
    };
    const auto dismissed = [this] { CloseAndGobackToGame(); };
    m_oBombsShop.emplace(*this, dismissed, addBombs);
}

/// Only a win brings the prompt, so the results are all that can follow it.
void ArcadeLevelLayer::CreateRating() {
    const RatingPrompt::Buttons buttons{.rate = "ratenow_btn", .later = "maybelater_btn", .close = "close_btn"};
    m_oRatingPrompt.emplace(*this, buttons, [this] {
        OnGameOverAnimEnd();
        m_bRatingPopupOpen = false;
    });
}

void ArcadeLevelLayer::OnGameEnd(bool won, EOnGameEndReason /*reason*/) {
    m_oMode->SetIfClose(true);
    m_oMode->SetIfTouched(true);
    m_bGameRunning = false;
    m_bWon = won;
    m_oMenu->SetButtonEnabled(false);
    CloseWhateverIsOpen();

    if (!won) return m_oMode->GameIsOver();
    m_bRatingPopupOpen = m_oRatingPrompt->ShowIfDue(LevelsFactory::getInstance()->GetCurrentLevel());
    if (!m_bRatingPopupOpen) OnGameOverAnimEnd();
}

/// The last shot, and the fall after a loss, play on behind whatever the player opens meanwhile.
void ArcadeLevelLayer::CloseWhateverIsOpen() {
    CloseAndGobackToGame();
    if (m_pExitPopup && m_pExitPopup->IsOpen()) m_pExitPopup->Close();
}

void ArcadeLevelLayer::OnGameOverAnimEnd() {
    m_pMascot->Laugh();
    SetTargetVisibility(false);
    m_oMyBall->SetColor(BallColor::None);
    m_oNextBall->SetColor(BallColor::None);
    // This screen has no such notice to show, but it counts as given.
    if (m_bWon) LevelRecords::TakeNoMoreLevelsNotice();

    LevelRecords::TrackEnd();
    CloseWhateverIsOpen();
    m_oResults->Open(m_bWon, m_oMode->GetScore(), m_nMovesCount, LevelRecords::GetBestStars() < kStarsForReward);
    showHideLowerPanels();
    if (!m_bRatingPopupOpen) showFullScreenAd();
    LevelRecords::TrackResult(m_bWon, m_nMovesCount, m_oMode->GetScore());
    if (m_bWon) AwardWin();
}

void ArcadeLevelLayer::AwardWin() {
    LevelRecords::TrackWin("BombsUsed", bombsUsed);
    LevelRecords::UnlockNextLevel();
    const int level = LevelsFactory::getInstance()->GetCurrentLevel();
    GameCenter::reportScore(level);
    GameCenter::submitScoreForAchieve(level);

    // Here a level's star values are the most shots that a star allows.
    const EarnedStars stars{.second = m_nMovesCount <= m_pLevel->GetStar2Score(),
                            .third = m_nMovesCount <= m_pLevel->GetStar3Score()};
    std::vector<ActionPtr> ceremony = m_oResults->LightStars(stars);
    if (LevelRecords::StoreStars(stars.Count()) && stars.Count() == kStarsForReward) {
        m_oBombs->Add(1);
        m_oResults->BombToChestInPopUp(ceremony);
    }
    m_oResults->ShowBombCount(m_oBombs->GetCount());
    LevelRecords::TrackWin("Stars", stars.Count());
    runAction(sequence(std::move(ceremony)), kStarsActionTag);
}

void ArcadeLevelLayer::shareButtonClicked() {
    ShareClassicScore(m_oMode->GetScore(), LevelsFactory::getInstance()->GetCurrentLevel());
}

void ArcadeLevelLayer::onCloseLevelCLicked(TouchEventType type) {
    if (type == TouchEventType::Ended) MoveToScene(Edge::Left, LevelsMapLayer::createScene());
}

void ArcadeLevelLayer::backButtonClicked() {
    SlideToScene(Edge::Left, LevelsMapLayer::createScene());
}

void ArcadeLevelLayer::CreateExitGamePopUp() {
    if (!m_pExitPopup) {
        m_pExitPopup = CreateLeaveLevelPopup(
            this, {.dismissed = {}, .yes = [this] { yesButtonClicked(); }, .no = [this] { noButtonClicked(); }});
    }
    m_pExitPopup->Open();
}
