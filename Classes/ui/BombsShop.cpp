/*
 * Runs an offer of bombs in return for a login, and remembers in the key-value store that it was
 * taken. Open() takes the board's lock and readies the buttons; a click on the offer disables
 * them, starts the login and closes the popup. The login's answer may come after that, so it works
 * from its own copies and not from this object.
 */
#include "ui/BombsShop.h"

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "services/BubblesClient.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"
#include "ui/LoginButtons.h"

using namespace engine;

namespace {

constexpr int kRewardBombs = 5;

/// In heights of an offer's panel.
constexpr float kCircleHeight = 0.65f;
constexpr int kCircleZOrder = 3;
constexpr int kCircleTag = 99776;
constexpr int kSpinTag = 1112;
constexpr float kSpinSeconds = 0.2f;
constexpr float kCircleFadeSeconds = 0.5f;
constexpr float kButtonFadeSeconds = 0.1f;

bool HasGotBombs() {
    return KeyValueStore::instance().getBool(StoreKeys::kGotBombs);
}

}  // namespace

// The button is looked up in the popup, so the popup has to stay declared before it in the class.
BombsShop::BombsShop(Node& screen, BasePopUp::Callback dismissed, std::function<bool(int bombs)> reward)
    : m_oScreen(screen),
      m_fnReward(std::move(reward)),
      m_oBombsPopup(BasePopUp::CreateCentral(&screen, "bombs_shop_popUp.json", "exit_btn", std::move(dismissed),
                                             nullptr,
                                             /*attachToParent=*/true, /*destroyOnClose=*/false,
                                             /*animateCloseButton=*/false)),
      m_oOfferButton(m_oBombsPopup->OnClick("fb_price_btn", [this] { connectFcebookButtonClickedBombsShope(); })) {
    m_oBombsPopup->Oversize();
    CreateLoadingCircle();
}

void BombsShop::CreateLoadingCircle() {
    // Made before the layout is checked, because showhidebuttons() uses the circle without a null
    // check.
    m_oLoadingCircle = Sprite::create("loading_purchase.png");
    m_oLoadingCircle->setVisible(false);
    const Widget* sizer = m_oBombsPopup->Find("bombs_shop_1_panel");
    Widget* panel = m_oBombsPopup->Find("bombs_shop_fb_bomb_panel");
    if (!sizer || !panel || !m_oOfferButton) return;
    FitHeight(*m_oLoadingCircle, kCircleHeight * sizer->getContentSize().height);
    m_oLoadingCircle->setPosition(m_oOfferButton->getPosition());
    panel->addChild(m_oLoadingCircle, kCircleZOrder, kCircleTag);
}

void BombsShop::Open() {
    // A popup that is still closing counts as open. Taking the lock then would hold the board with
    // no popup coming up.
    if (m_oBombsPopup->IsOpen()) return;
    m_bTouchLocked = true;
    showhidebuttons(true);
    m_oBombsPopup->Open();
}

void BombsShop::Close() {
    // Released even when the popup is no longer open, so that a call from `dismissed` frees the
    // board.
    m_bTouchLocked = false;
    if (m_oBombsPopup->IsOpen()) m_oBombsPopup->Close();
}

void BombsShop::showhidebuttons(bool show) {
    if (!m_oOfferButton) return;
    const bool offered = show && !HasGotBombs();
    m_oOfferButton->setTouchEnabled(offered);
    if (show) {
        m_oOfferButton->setVisible(offered);
        // loadingCircle() leaves the button hidden and faded out, so both have to be restored.
        m_oOfferButton->setOpacity(offered ? kOpaque : kTransparent);
        m_oLoadingCircle->setVisible(false);
        m_oBombsPopup->EnableCancel();
    } else {
        m_oBombsPopup->DisableCancel();
        loadingCircle();
    }
}

void BombsShop::loadingCircle() {
    m_oOfferButton->runAction(sequence({hide(), fadeOut(kButtonFadeSeconds)}));
    // The spin never ends by itself; without this, a second login attempt would add another one.
    m_oLoadingCircle->stopActionByTag(kSpinTag);
    m_oLoadingCircle->runAction(sequence({show(), fadeIn(kCircleFadeSeconds)}));
    m_oLoadingCircle->runAction(repeatForever(rotateBy(kSpinSeconds, 360)), kSpinTag);
}

void BombsShop::connectFcebookButtonClickedBombsShope() {
    showhidebuttons(false);
    if (HasGotBombs()) return;

    const auto grant = [asker = WeakPtr<Node>(&m_oScreen), reward = m_fnReward](fbEErrorCode result) {
        // The screen may be gone, or another one running, by the time the login answers.
        const bool stillThere = asker.get() && asker.get() == Director::instance().getRunningScreen();
        // The reward comes last because it adds the bombs. If it answers false the flag stays
        // unset, and the offer still stands.
        if (stillThere && result == fbEErrorCode::Success && reward(kRewardBombs)) {
            KeyValueStore::instance().setBool(StoreKeys::kGotBombs, true);
        }
    };
    BubblesClient::getInstance()->fbLogin(kInGameLoginPermissions, grant);
    Close();
}
