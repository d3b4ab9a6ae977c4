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
    m_oResults.emplace(*this, ResultsPopup::Handlers{.dismissed = [this] { GameOverPopupClosed(); },
                                                     .replay = [this] { newGameButtonClicked(); },
                                                     .next = [this] { nextButtonClicked(); },
                                                     .share = [this] { shareButtonClicked(); },
                                                     .map = [this] { onCloseLevelCLicked(TouchEventType::Ended); }});
    m_oAfterGamePopup = m_oResults->GetPopup();

    const auto addBombs = [this](int bombs) {
        m_oBombs->Add(bombs);
        return true;
    };
    m_oBombsShop.emplace(
        *this, [this] { CloseAndGobackToGame(); }, addBombs);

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
    // The last shot plays on behind whatever the player has opened meanwhile.
    CloseAndGobackToGame();

    if (!won) return m_oMode->GameIsOver();
    m_bRatingPopupOpen = m_oRatingPrompt->ShowIfDue(LevelsFactory::getInstance()->GetCurrentLevel());
    if (!m_bRatingPopupOpen) OnGameOverAnimEnd();
}

void ArcadeLevelLayer::OnGameOverAnimEnd() {
    m_pMascot->Laugh();
    SetTargetVisibility(false);
    m_oMyBall->SetColor(BallColor::None);
    m_oNextBall->SetColor(BallColor::None);
    // This screen has no such notice to show, but it counts as given.
    if (m_bWon) LevelRecords::TakeNoMoreLevelsNotice();

    LevelRecords::TrackEnd();
    if (m_pExitPopup && m_pExitPopup->IsOpen()) m_pExitPopup->Close();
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
            this, {.dismissed = {}, .yes = [this] { backButtonClicked(); }, .no = [this] { m_pExitPopup->Close(); }});
    }
    m_pExitPopup->Open();
}
