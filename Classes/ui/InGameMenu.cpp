/*
 * Runs a sliding options panel over a layer that dims the screen. The constructor adds both to the
 * screen, the Add methods fill the panel's menu, and AddButton() puts the menu button into a menu
 * of its own, outside the panel. Slide() then moves the panel between two heights derived from its
 * scaled size, and guards the button with a flag that lasts across interrupted slides. The sound
 * and social methods work on items that their Add methods must have created first.
 */
#include "ui/InGameMenu.h"

#include <algorithm>
#include <numeric>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "services/AdmobHelper.h"
#include "services/BubblesClient.h"
#include "services/ZandrilCrossPromotion.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"
#include "ui/LoginButtons.h"

using namespace engine;

namespace {

/// In screen widths, so that the panel's ends are out of sight.
constexpr float kPanelWidth = 1.1f;
// Shorter than the dimming in, so the menu button is enabled again 0.1 seconds before the layer is
// fully dark.
constexpr float kSlideSeconds = 0.3f;
constexpr std::uint8_t kDimOpacity = 100;
constexpr float kDimInSeconds = 0.4f;
constexpr float kDimOutSeconds = 0.2f;

const char* GetSoundImage() {
    const SharedFiles& files = *SharedFiles::getInstance();
    return SharedMembers::getInstance()->GetIfSound() ? files.GetInGameSoundOnImage() : files.GetInGameSoundOffImage();
}

DefaultBubbleMenuItem* CreateItem(const std::string& picture, float scale, InGameMenu::Callback action) {
    // "menu_btn.png" yields the name "menu_btn"; a picture without a dot keeps its whole name.
    return DefaultBubbleMenuItem::CreateStill(picture.substr(0, picture.rfind('.')), Sprite::create(picture), scale,
                                              [action = std::move(action)](MenuItem*) { action(); });
}

Menu* AddMenu(Node& parent) {
    Menu* menu = Menu::create();
    // With the menu at the origin, the items' positions count from the parent's corner.
    menu->setPosition({});
    parent.addChild(menu);
    return menu;
}

// Opacity alone would leave an unseen item open to touches, which matters for the social items, as
// they share one position.
void ShowItem(MenuItem& item, bool shown) {
    item.setEnabled(shown);
    item.setOpacity(shown ? kOpaque : kTransparent);
}

}  // namespace

InGameMenu::InGameMenu(Node& screen)
    : m_oScreen(screen),
      m_oDimLayer(ColorLayer::create(withOpacity(kBlack, kTransparent))),
      m_oMenuPanel(Sprite::create("menu_panel.png")),
      m_oInGameMenu(AddMenu(*m_oMenuPanel)) {
    const float screenWidth = Director::instance().getVisibleSize().width;
    // The panel must have its final scale before GetClosedY() reads its bounding box.
    FitWidth(*m_oMenuPanel, kPanelWidth * screenWidth);
    m_oMenuPanel->setPosition({screenWidth / 2, GetClosedY()});
    // Both have the same z-order, so adding the layer first keeps the panel above it.
    screen.addChild(m_oDimLayer, kZOrder);
    screen.addChild(m_oMenuPanel, kZOrder);
}

DefaultBubbleMenuItem* InGameMenu::AddItem(const std::string& picture, float scale, Point position, Callback action) {
    DefaultBubbleMenuItem* item = CreateItem(picture, scale, std::move(action));
    item->setPosition(position);
    m_oInGameMenu->addChild(item);
    return item;
}

DefaultBubbleMenuItem* InGameMenu::AddSoundItem(float scale, Point position, Callback action) {
    m_oSoundItem = AddItem(GetSoundImage(), scale, position, std::move(action));
    // AddItem() has named the item after the picture of the current sound setting; this replaces
    // that with a name that does not vary.
    m_oSoundItem->setName("sound_btn");
    return m_oSoundItem;
}

void InGameMenu::AddSocialItems(float scale, Point position, Callback connect, Callback disconnect) {
    m_oConnectItem = AddItem("facebook_connect.png", scale, position, std::move(connect));
    m_oConnectItem->setTag(kConnectTag);
    m_oDisconnectItem = AddItem("facebook_diconnect.png", scale, position, std::move(disconnect));
    m_oDisconnectItem->setTag(kDisconnectTag);
    m_oDisconnectItem->setOpacity(kTransparent);

    // The callback captures this object, which therefore has to be alive when the answer comes.
    // Any status other than LoggedIn shows the connect item.
    BubblesClient::getInstance()->fbIsLoggedIn([this](fbELoginStatus status) {
        ShowItem(*m_oConnectItem, status != fbELoginStatus::LoggedIn);
        ShowItem(*m_oDisconnectItem, status == fbELoginStatus::LoggedIn);
    });
}

// Call this once the items are placed, with at least one in the menu. Only the outermost centres
// count: items at x = 100 and x = 300 have the middle 200, so in a panel 640 wide the menu moves
// to x = 120.
void InGameMenu::CentreItems() {
    const auto [first, last] = std::ranges::minmax(m_oInGameMenu->getChildren(), {}, &Node::getPositionX);
    const float middle = std::midpoint(first->getPositionX(), last->getPositionX());
    m_oInGameMenu->setPositionX(m_oMenuPanel->getContentSize().centre().x - middle);
}

DefaultBubbleMenuItem* InGameMenu::AddButton(float width, Callback action) {
    m_oMenuButton = CreateItem("menu_btn.png", 1, std::move(action));
    // The width can only be fitted once the picture is loaded, hence the provisional scale of 1.
    // Setting it as the resting scale makes a press return to it.
    m_oMenuButton->SetRestingScale(ScaleForWidth(*m_oMenuButton, width));
    m_oMenuButtonMenu = AddMenu(m_oScreen);
    m_oMenuButtonMenu->addChild(m_oMenuButton);
    return m_oMenuButton;
}

// Needs the button from AddButton() unless `keepButton` is set.
void InGameMenu::Slide(bool hide, bool keepButton) {
    // Records the new state and leaves early if it is the old one, so a repeated call does not
    // restart the slide.
    if (std::exchange(m_bMenuHidden, hide) == hide) return;
    if (hide) ZandrilCrossPromotion::getInstance()->setPromotionalAdsEnabled(true);
    SetItemsEnabled(!hide);
    if (!keepButton) {
        m_oMenuButton->setEnabled(false);
        m_bSlideHoldsButton = true;
    }

    // A slide may begin while the last fade is running, and the two would compete for the opacity.
    m_oDimLayer->stopAllActions();
    m_oDimLayer->runAction(hide ? fadeTo(kDimOutSeconds, kTransparent) : fadeTo(kDimInSeconds, kDimOpacity));

    const Point target{m_oMenuPanel->getPositionX(), hide ? GetClosedY() : GetOpenY()};
    // Tests the flag rather than `keepButton`, because this slide may have to release a button
    // that an interrupted one disabled.
    const auto releaseButton = [this] {
        if (std::exchange(m_bSlideHoldsButton, false)) m_oMenuButton->setEnabled(true);
    };
    // Also discards the interrupted slide's call to release the button, which is why the flag has
    // to outlive it.
    m_oMenuPanel->stopAllActions();
    m_oMenuPanel->runAction(sequence({moveTo(kSlideSeconds, target), call(releaseButton)}));
}

float InGameMenu::GetOpenY() const {
    // A panel 200 high lies closed at y = -100, its top edge level with the bottom of the screen.
    // With a banner 50 high it opens at y = 150, and its top edge is then at 250.
    return -GetClosedY() + AdmobHelper::getBannerHeight();
}

float InGameMenu::GetOpenTop() const {
    return GetOpenY() + m_oMenuPanel->getBoundingBox().size.height / 2;
}

float InGameMenu::GetClosedY() const {
    return -m_oMenuPanel->getBoundingBox().size.height / 2;
}

void InGameMenu::ToggleSound() {
    SharedMembers& settings = *SharedMembers::getInstance();
    // Flipped before GetSoundImage() is called, since that picks the picture by the stored
    // setting.
    settings.SetIfSound(!settings.GetIfSound());
    Sprite* picture = Sprite::create(GetSoundImage());
    m_oSoundItem->setImages(picture, picture);
}

void InGameMenu::ShowLoggedIn(bool loggedIn) {
    FadeLoginButton(m_oConnectItem, !loggedIn);
    FadeLoginButton(m_oDisconnectItem, loggedIn);
}
