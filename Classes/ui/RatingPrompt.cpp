/*
 * Decides after a win whether to ask for a rating, and handles the answer. The constructor builds
 * the popup only if no lasting answer is stored, so a null popup means that there is nothing to
 * show. ShowIfDue() tells the caller whether the prompt has opened; if so, the game continues
 * through the stored callback once the popup leaves.
 */
#include "ui/RatingPrompt.h"

#include "engine/platform/KeyValueStore.h"
#include "services/OpenURL.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

constexpr int kZOrder = 140;
constexpr int kFirstLevel = 10;
constexpr int kLevelInterval = 25;

KeyValueStore& Store() {
    return KeyValueStore::instance();
}

}  // namespace

RatingPrompt::RatingPrompt(Node& screen, const Buttons& buttons, BasePopUp::Callback goOn) : m_fnGoOn(std::move(goOn)) {
    if (!Store().getBool(StoreKeys::kRated)) CreateRating(screen, buttons);
}

void RatingPrompt::CreateRating(Node& screen, const Buttons& buttons) {
    m_oRatingPopup = BasePopUp::CreateVertical(&screen, "rate_us.json", buttons.close, m_fnGoOn, &m_oRatingPopup,
                                               /*attachToParent=*/false,
                                               /*destroyOnClose=*/false, /*animateCloseButton=*/false);
    m_oRatingPopup->Oversize();
    screen.addChild(m_oRatingPopup, kZOrder);

    if (!buttons.close.empty()) m_oRatingPopup->SetVisible(buttons.close, true);
    m_oRatingPopup->OnClick(buttons.rate, [this] { SelectedRating(); });
    Button* noThanks = m_oRatingPopup->OnClick("nothanks_btn", [this] { NoThankYouClicked(); });
    // "Later" does not wait for the finger to lift.
    Button* later = m_oRatingPopup->OnTouch(buttons.later, [this](Widget*, TouchEventType) { Laterclicked(); });
    for (Button* button : {noThanks, later}) {
        if (button) button->setAnimationEnabled(false);
    }
}

bool RatingPrompt::ShowIfDue(int level) {
    // Levels 10, 25, 50, 75 and so on qualify.
    const bool isRatingLevel = level == kFirstLevel || level % kLevelInterval == 0;
    if (!m_oRatingPopup || !isRatingLevel || Store().getBool(StoreKeys::kIsRatingShownInCurrGame)) return false;

    ShowRating();
    Store().setBool(StoreKeys::kIsRatingShownInCurrGame, true);
    // The number moves from 1, which is also the default, to 2 at the first showing, and later
    // showings leave it alone.
    if (Store().getInt(StoreKeys::kRatedNum, 1) == 1) Store().setInt(StoreKeys::kRatedNum, 2);
    Store().flush();
    return true;
}

void RatingPrompt::SelectedRating() {
    Store().setBool(StoreKeys::kRated, true);
    if (m_nRatingStars < kLastStarTag) return;
    m_oRatingPopup->Close([this] {
        // The store is opened before the game goes on, and both wait for the callback of Close().
        OpenURL::OpenGameURL();
        m_fnGoOn();
    });
}

void RatingPrompt::NoThankYouClicked() {
    // A refusal is stored under the same key as a rating, so later prompts build no popup either.
    Store().setBool(StoreKeys::kRated, true);
    m_oRatingPopup->CloseWithPresetCallback();
}

void RatingPrompt::Laterclicked() {
    // The touch handler passes on every type of touch event, so another call can arrive after the
    // popup has closed and its pointer is null.
    if (m_oRatingPopup) m_oRatingPopup->CloseWithPresetCallback();
}

void RatingPrompt::userChooseStars(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_oRatingPopup) return;
    m_nRatingStars = sender->getTag();
    for (int tag = kFirstStarTag; tag <= kLastStarTag; ++tag) {
        // Touching the star with tag 10003 shows 10001 to 10003 and hides 10004 and 10005. Tags
        // without a widget are skipped.
        if (Widget* star = m_oRatingPopup->getChildByTag(tag)) star->setVisible(m_nRatingStars >= tag);
    }
}
