// From the end of a puzzle level to its results. A win may stop at the rating prompt, a loss shows the board falling
// apart, and either may stop at a full-screen ad.

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "levels/EaseMechanism.h"
#include "levels/LevelsFactory.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "services/AdmobHelper.h"
#include "services/GameCenter.h"
#include "ui/Fitting.h"
#include "ui/SceneChanges.h"
#include "ui/ScoreSharing.h"

using namespace engine;

namespace {

// OnGameEnd stops play and keeps the outcome in m_bWon, which the later steps read to choose their
// branch. Wins and losses go different ways through OnGameOverAnimEndFunc but meet in
// OnGameOverAnimEndAnimation, which records the result and opens the results popup. Steps that may
// have to wait behind an ad are handed to AfterAd as member pointers. From the results, the
// handlers set in CreateAfterGameMenu lead to the next level, a replay or the map.
// CreateAfterGameMenu must run before a level can end, because the later steps use what it builds
// without a null check.
constexpr std::array kAchievementLevels{5, 20, 40, 60, 80, 100, 150, 200, 250};

constexpr float kShrinkSeconds = 0.2f;
constexpr float kPanelFadeSeconds = 0.2f;
constexpr float kButtonFadeSeconds = 0.3f;
constexpr float kBackKeyPauseSeconds = 0.5f;
/// The card is drawn to the scale of the menu's panel, were that this many screens wide.
constexpr float kNoMoreLevelsWidth = 0.7f;

int GetLevelNumber() {
    return LevelsFactory::getInstance()->GetCurrentLevel();
}

}  // namespace

void PuzzleLevelLayer::CreateAfterGameMenu() {
    m_oResults =
        std::make_unique<ResultsPopup>(*this, ResultsPopup::Handlers{.dismissed = [this] { GameOverPopupClosed(); },
                                                                     .replay = [this] { onReplayClicked(); },
                                                                     .next = [this] { onNextClicked(); },
                                                                     .share = [this] { onShareButtonClicked(); },
                                                                     .map = [this] { onCloseLevelCLicked(); }});
    // IsBoardCovered and GoBack ask this popup directly whether the results are open.
    m_oAfterGamePopup = m_oResults->GetPopup();
    m_oBombs = std::make_unique<BombBoost>(*this);
    const RatingPrompt::Buttons buttons{.rate = "rate_btn", .later = "later_btn", .close = ""};
    m_oRatingPrompt = std::make_unique<RatingPrompt>(*this, buttons, [this] { OnGameOverAnimEnd(); });
}

void PuzzleLevelLayer::AfterAd(void (PuzzleLevelLayer::*step)()) {
    // The callback may come after the screen has gone, so it holds a weak pointer and drops the
    // step in that case; a plain `this` could dangle.
    AdmobHelper::getInstance()->showFullScreenAdPopup([watched = WeakPtr<PuzzleLevelLayer>(this), step] {
        if (PuzzleLevelLayer* screen = watched.get()) (screen->*step)();
    });
}

void PuzzleLevelLayer::OnGameEnd(bool won, EOnGameEndReason /*reason*/) {
    m_oMode->SetIfClose(true);
    m_oMode->SetIfTouched(true);
    m_bWon = won;
    // From here on hideMenu refuses to show the menu but still hides it, which
    // CloseStaticInstructions relies on below.
    m_bLevelOver = true;
    // The Back and Menu keys are both ignored until the no-more-levels card or the results turn
    // this on again.
    m_bBackKeyEnabled = false;

    // The last shot plays on behind whatever the player has opened meanwhile.
    if (m_oServicesPopup->IsOpen()) m_oServicesPopup->Close();
    CloseStaticInstructions();
    m_oBombs->CloseAndGobackToGame();

    const int levelIndex = GetLevelNumber() - 1;
    if (won) {
        EaseMechanism::getInstance()->ReportWin(levelIndex);
        // When the prompt opens, its own callback calls OnGameOverAnimEnd; calling it here as well
        // would run the ending twice.
        if (!m_oRatingPrompt->ShowIfDue(GetLevelNumber())) OnGameOverAnimEnd();
    } else {
        m_oMode->GameIsOver();
        EaseMechanism::getInstance()->ReportLose(levelIndex);
    }
}

void PuzzleLevelLayer::OnGameOverAnimEndFunc() {
    if (m_bWon) {
        AfterAd(&PuzzleLevelLayer::OnGameOverAnimEndAnimation);
    } else {
        // A loss goes on only when this animation reports Complete to
        // hideArmatureCallbackListener.
        m_oOutOfBubblesArmature->setVisible(true);
        m_oOutOfBubblesArmature->play("Animation2");
    }
}

void PuzzleLevelLayer::hideArmatureCallbackListener(MovementEventType type) {
    if (type != MovementEventType::Complete) return;
    // The shrink leaves the armature at scale 0, so ResetOutOfBubblesArmature has to restore it
    // before it can be seen again.
    m_oOutOfBubblesArmature->runAction(sequence(
        {scaleTo(kShrinkSeconds, 0), call([this] { AfterAd(&PuzzleLevelLayer::OnGameOverAnimEndAnimation); })}));
}

void PuzzleLevelLayer::OnGameOverAnimEndAnimation() {
    SetTargetVisibility(false);
    for (Ball* ball : {m_oMyBall, m_oNextBall, m_oShootingBall}) {
        ball->SetColor(BallColor::None);
    }
    // Nothing has been tracked or stored yet, so returning here leaves the win pending. Closing
    // the card calls OnGameOverAnimEndFunc, which leads back here through AfterAd, and the results
    // open once TakeNoMoreLevelsNotice answers false.
    if (m_bWon && LevelRecords::TakeNoMoreLevelsNotice()) {
        CreateNoMoreLevelsPopup();
        m_oNoMoreLevelsPopup->ShowNoMoreLevels();
        m_bNoMoreLevelsShown = m_bBackKeyEnabled = true;
        return;
    }

    LevelRecords::TrackEnd();
    // This has to precede AwardWin, which unlocks the next level, because checkAchieves asks
    // whether this level is still the newest.
    if (m_bWon) checkAchieves();
    m_oResults->Open(m_bWon, m_oMode->GetScore());
    showHideLowerPanels();
    LevelRecords::TrackResult(m_bWon, m_nShots, m_oMode->GetScore());
    if (m_bWon) AwardWin();

    m_oMenu->GetButton()->runAction(fadeOut(kButtonFadeSeconds));
    m_oMenu->GetButton()->setEnabled(false);
    // Until the pause is over, a late press of the back key cannot dismiss results that have only
    // just opened.
    runAction(sequence({delay(kBackKeyPauseSeconds), call([this] { m_bBackKeyEnabled = true; })}));
}

void PuzzleLevelLayer::CreateNoMoreLevelsPopup() {
    const float width = kNoMoreLevelsWidth * Director::instance().getVisibleSize().width;
    m_oNoMoreLevelsPopup = make<NoMoreLevelsPopup>(ScaleForWidth(*m_oMenu->GetPanel(), width), [this] {
        m_bNoMoreLevelsShown = false;
        // The win is not stored yet, so the back key must not leave.
        m_bBackKeyEnabled = false;
        OnGameOverAnimEndFunc();
    });
    addChild(m_oNoMoreLevelsPopup, NoMoreLevelsPopup::kZOrder);
}

void PuzzleLevelLayer::checkAchieves() {
    if (!LevelRecords::IsNewestLevel()) return;
    const int level = GetLevelNumber();
    GameCenter::reportLevel(level);
    // The search needs kAchievementLevels in ascending order. A first win of level 20 submits -20,
    // while level 21 submits nothing.
    if (std::ranges::binary_search(kAchievementLevels, level)) GameCenter::submitScoreForAchieve(-level);
}

void PuzzleLevelLayer::AwardWin() {
    LevelRecords::UnlockNextLevel();

    log("scores_1: {}, scores_2: {}, scores_3: {}", m_oLevel->GetStar1Score(), m_oLevel->GetStar2Score(),
        m_oLevel->GetStar3Score());
    const int score = m_oMode->GetScore();
    // Reaching a threshold exactly earns its star. With thresholds of 2000 and 3000, a score of
    // 2500 sets `second` but not `third`; the first star's threshold is only logged.
    const EarnedStars stars{.second = score >= m_oLevel->GetStar2Score(), .third = score >= m_oLevel->GetStar3Score()};
    LevelRecords::StoreStars(stars.Count());
    LevelRecords::TrackWin("Stars", stars.Count());
    runAction(sequence(m_oResults->LightStars(stars)));
}

void PuzzleLevelLayer::showHideLowerPanels() {
    // Each call flips the state, so a second call brings the panels back instead of keeping them
    // hidden.
    m_bLowerPanelsHidden = !m_bLowerPanelsHidden;
    const std::array<Node*, 6> panels{m_oWoodenPart,          m_oScorePanel, m_oScoreLabel, m_oNextBall->GetSprite(),
                                      m_oMyBall->GetSprite(), m_oMovesLabel};
    for (Node* panel : panels) {
        panel->runAction(fadeTo(kPanelFadeSeconds, m_bLowerPanelsHidden ? kTransparent : kOpaque));
    }
    m_oSwapMenu->setVisible(!m_bLowerPanelsHidden);
    m_oMenu->GetButton()->setVisible(!m_bLowerPanelsHidden);
}

// The ways on from the results

void PuzzleLevelLayer::GameOverPopupClosed() {
    // The back key and the popup's own dismissal both end here: a win moves on, a loss starts
    // again without the AfterAd step of onReplayClicked.
    if (m_bWon) {
        nextButtonClicked();
    } else {
        newGameButtonClicked();
    }
}

void PuzzleLevelLayer::onReplayClicked() {
    AfterAd(&PuzzleLevelLayer::newGameButtonClicked);
}

void PuzzleLevelLayer::onNextClicked() {
    // Disabled first, so that a second tap cannot ask for the next level again.
    m_oResults->DisableNextButton();
    nextButtonClicked();
}

void PuzzleLevelLayer::shareButtonClicked() const {
    SharePuzzleScore(m_oMode->GetScore(), GetLevelNumber());
}

void PuzzleLevelLayer::onCloseLevelCLicked() {
    AfterAd(&PuzzleLevelLayer::LeaveForMap);
}

void PuzzleLevelLayer::LeaveForMap() {
    MoveToScene(Edge::Left, LevelsMapLayer::createScene());
}

void PuzzleLevelLayer::BombToChestInPopUp(std::vector<ActionPtr>& actions, Node* popupBomb) const {
    // Only adds the flight to the caller's list, which the caller has to run; a null bomb adds
    // nothing.
    if (popupBomb) actions.push_back(m_oResults->FlyBombToChest(*popupBomb));
}
