/*
 * Builds a popup from a layout file and takes it through opening, stepping aside and closing.
 * Create fits the panel to the screen, places the popup out of view and gives the parent a
 * transparent dim layer. The opening methods share BeginOpening, and every close passes through
 * CloseWithEndCallback to Closed, which either keeps the popup for another opening or takes it
 * apart. m_bIsOpen and m_bIsClosing make repeated requests harmless, and the parent's key handling
 * is off from opening until closing starts.
 */
#include "ui/BasePopUp.h"

#include <algorithm>
#include <optional>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

/// The share of the screen's width that a panel leaves free, until its screen fits it otherwise.
constexpr float kSideMargin = 0.2f;
/// The share of the screen by which an oversized panel exceeds it.
constexpr float kOversize = 0.15f;
/// In widths of the popup's layer.
constexpr float kAsideX = 1.5f;
constexpr int kPanelZOrder = 2;

constexpr std::uint8_t kDimOpacity = 100;
constexpr float kDimInSeconds = 0.4f;
constexpr float kQuickDimSeconds = 0.2f;

constexpr float kDropInSeconds = 0.8f;
constexpr float kMoveSeconds = 0.3f;

Size GetScreenSize() {
    return Director::instance().getVisibleSize();
}

}  // namespace

// The popup is not added to the parent here, even with attachToParent set: that waits for the
// first opening. The dim layer is added at once.
template <class... Args>
BasePopUp* BasePopUp::Make(Args&&... args) {
    BasePopUp* popup = makeAutoreleased<BasePopUp>();
    return popup->Create(std::forward<Args>(args)...) ? popup : nullptr;
}

// Takes no destroyOnClose and passes false, yet a popup with an ownerRef is still taken apart when
// it closes.
BasePopUp* BasePopUp::CreateHorizontal(Node* parent, std::string_view layoutFile, std::string_view closeButtonName,
                                       Callback closeCallback, OwnerRef ownerRef, bool attachToParent,
                                       bool animateCloseButton) {
    return Make(parent, layoutFile, PopupDirection::Horizontal, closeButtonName, std::move(closeCallback), ownerRef,
                attachToParent, /*destroyOnClose=*/false, animateCloseButton);
}

BasePopUp* BasePopUp::CreateVertical(Node* parent, std::string_view layoutFile, std::string_view closeButtonName,
                                     Callback closeCallback, OwnerRef ownerRef, bool attachToParent,
                                     bool destroyOnClose, bool animateCloseButton) {
    return Make(parent, layoutFile, PopupDirection::Vertical, closeButtonName, std::move(closeCallback), ownerRef,
                attachToParent, destroyOnClose, animateCloseButton);
}

BasePopUp* BasePopUp::CreateCentral(Node* parent, std::string_view layoutFile, std::string_view closeButtonName,
                                    Callback closeCallback, OwnerRef ownerRef, bool attachToParent, bool destroyOnClose,
                                    bool animateCloseButton) {
    return Make(parent, layoutFile, PopupDirection::Central, closeButtonName, std::move(closeCallback), ownerRef,
                attachToParent, destroyOnClose, animateCloseButton);
}

// The dim layer is a child of the parent, not of the popup, so it would stay behind unless removed
// here.
BasePopUp::~BasePopUp() {
    if (m_pDimLayer) m_pDimLayer->removeFromParent();
}

bool BasePopUp::Create(Node* parent, std::string_view layoutFile, PopupDirection direction,
                       std::string_view closeButtonName, Callback closeCallback, OwnerRef ownerRef, bool attachToParent,
                       bool destroyOnClose, bool animateCloseButton) {
    m_pParent = parent;
    m_sLayoutFile = layoutFile;
    m_eDirection = direction;
    m_oCloseCallback = std::move(closeCallback);
    m_ppOwnerRef = ownerRef;
    m_bAttachToParent = attachToParent;
    m_bDestroyOnClose = destroyOnClose;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    // A layout that cannot be loaded has been reported. Its popup is empty, and still closes by the back key.
    m_pWidget = loadLayout(layoutFile);
    if (!m_pWidget) m_pWidget = Widget::create();
    // On a screen 320 wide the margin is 64, so the panel is fitted to a width of 256 and to the
    // full height.
    ResizeThePopupDueToLackOfSpace(kSideMargin * GetScreenSize().width, 0);
    m_pWidget->setAnchorPoint(kAnchorCentre);
    addChild(m_pWidget, kPanelZOrder);
    PlaceHidden();

    m_pDimLayer = ColorLayer::create(withOpacity(kBlack, kTransparent));
    parent->addChild(m_pDimLayer, kZOrder);

    if (!closeButtonName.empty()) SetUpCloseButton(closeButtonName, animateCloseButton);
    // Opening returns the layer to this scale, since a central popup is shrunk to 0 when it
    // closes.
    m_fOrigScale = getScale();
    return true;
}

void BasePopUp::PlaceHidden() {
    const Size box = getBoundingBox().size;
    // Each direction then shifts only its own axis. For a box of 320 by 480 on a screen of that
    // size, a horizontal popup waits at x = -320 and steps aside to x = 480, while a vertical one
    // waits at y = 960 and steps aside to y = -240. A central popup keeps all three positions
    // equal and hides by scale and visibility.
    m_oCenterPos = m_oHiddenPos = m_oAsidePos = GetScreenSize().centre();
    switch (m_eDirection) {
        case PopupDirection::Horizontal:
            m_oHiddenPos.x = -box.width;
            m_oAsidePos.x = kAsideX * box.width;
            break;
        case PopupDirection::Vertical:
            m_oHiddenPos.y = GetScreenSize().height + box.height;
            m_oAsidePos.y = -box.height / 2;
            break;
        case PopupDirection::Central:
            // The panel is centred on the layer's corner, so that is the point to grow from.
            setAnchorPoint(kAnchorLowerLeft);
            setVisible(false);
            break;
    }
    setPosition(m_oHiddenPos);
}

void BasePopUp::SetUpCloseButton(std::string_view name, bool animate) {
    m_pCloseButton = Find(name);
    if (!m_pCloseButton) return;
    m_pCloseButton->setTouchListener(std::bind_front(&BasePopUp::CancelLevelClicked, this));
    m_pCloseButton->setTouchEnabled(true);

    // Another kind of widget can serve as the close button too: it has its listener already and
    // just skips these settings.
    if (auto* button = dynamic_cast<Button*>(m_pCloseButton.get())) {
        button->setAnimationEnabled(animate);
        button->setPressedActionEnabled(false);
        button->setIsCloseButton(true);
    }
}

void BasePopUp::CancelLevelClicked(Widget* /*sender*/, TouchEventType type) {
    if (type == TouchEventType::Ended) CloseWithPresetCallback();
}

void BasePopUp::Open(Callback opened) {
    // Tested before OpenSecondary sets the flag, so a second Open does not restart the fade.
    if (!m_bIsOpen) FadeDim(kDimInSeconds, kDimOpacity);
    OpenSecondary(std::move(opened));
}

void BasePopUp::OpenSecondary(Callback opened) {
    // m_bIsOpen stays set until Closed runs, so an open requested during the closing movement is
    // dropped along with its callback.
    if (m_bIsOpen) return;
    BeginOpening();
    // The back key is ignored while a central popup grows, and the last step of the sequence turns
    // it on again. Sliding popups can be closed by key on their way in.
    if (m_eDirection == PopupDirection::Central) setKeypadEnabled(false);
    runAction(sequence({PrepareEntrance(), call(std::move(opened)), call([this] { setKeypadEnabled(true); })}));
}

void BasePopUp::OpenNoAnimate() {
    if (m_bIsOpen) return;
    BeginOpening();
    FadeDim(kQuickDimSeconds, kDimOpacity);
    setPosition(m_oCenterPos);
    setScale(m_fOrigScale);
    setVisible(true);
    // An animated opening that was cut short may have left the keys off, as its last step never
    // ran.
    setKeypadEnabled(true);
}

void BasePopUp::BeginOpening() {
    // A close that was asked of a detached popup is still waiting, and would undo this open.
    stopAllActions();
    if (m_bAttachToParent && !getParent()) m_pParent->addChild(this, kZOrder);
    SetParentKeysEnabled(false);
    m_pWidget->setEnabled(true);
    // Closing sets this flag and does not clear it, so without the reset a reopened popup could
    // not be closed.
    m_bIsClosing = false;
    m_bIsOpen = true;
}

// Sets the starting state as well as returning the movement, so run the result at once. Both
// opening and the return from stepping aside use it.
ActionPtr BasePopUp::PrepareEntrance() {
    if (m_eDirection == PopupDirection::Central) {
        setScale(0);
        setVisible(true);
        return ease(easing::backInOut, scaleTo(kMoveSeconds, m_fOrigScale));
    }
    // Only the middle of the screen leaves room to overshoot.
    if (m_oCenterPos != GetScreenSize().centre()) return moveTo(kMoveSeconds, m_oCenterPos);
    return ease(easing::backOut, moveTo(kDropInSeconds, m_oCenterPos));
}

void BasePopUp::Close(Callback callback) {
    CloseWithEndCallback(std::move(callback), {});
}

void BasePopUp::CloseWithPresetCallback() {
    // The callback is copied, not moved out, so a popup that is opened again still has it for the
    // next close.
    Close(m_oCloseCallback);
}

// The first callback runs before the panel starts to leave and the second once it has left. A
// repeated close is ignored together with its callbacks.
void BasePopUp::CloseWithEndCallback(Callback callback, Callback endCallback) {
    if (std::exchange(m_bIsClosing, true)) return;
    m_pWidget->setEnabled(false);
    FadeDim(kQuickDimSeconds, kTransparent);
    SetParentKeysEnabled(true);

    const ActionPtr leave = m_eDirection == PopupDirection::Central ? ease(easing::backIn, scaleTo(kMoveSeconds, 0))
                                                                    : moveTo(kMoveSeconds, m_oHiddenPos);
    // Ends an entrance still in progress, which would otherwise pull against the exit. Its opened
    // callback is lost if it has not run yet.
    stopAllActions();
    runAction(sequence({call(std::move(callback)), leave, call(std::move(endCallback)), call([this] { Closed(); })}));
}

void BasePopUp::Closed() {
    // The parent's hold or the owner's may be the last.
    const RefPtr<BasePopUp> self = this;
    m_bIsOpen = false;
    if (m_bAttachToParent) removeFromParent(/*cleanUp=*/false);
    // Without either of these the popup stays built, with its dim layer still in the parent, ready
    // to be opened again.
    if (!m_bDestroyOnClose && !m_ppOwnerRef) return;

    removeAllChildren();
    removeFromParent();
    m_pDimLayer->removeFromParent();
    // Empties the owner's reference, so the owner can see that the popup is gone. The reference
    // itself must therefore outlive the popup.
    if (m_ppOwnerRef) m_ppOwnerRef->reset();
}

// Affects only the button; the back key still closes the popup.
void BasePopUp::DisableCancel() {
    if (m_pCloseButton) m_pCloseButton->setTouchEnabled(false);
}

void BasePopUp::EnableCancel() {
    if (m_pCloseButton) m_pCloseButton->setTouchEnabled(true);
}

// The popup still counts as open while aside, so it goes on swallowing touches.
void BasePopUp::MoveForSecondaryPopupOpen() {
    runAction(m_eDirection == PopupDirection::Central ? ease(easing::backInOut, scaleTo(kMoveSeconds, 0))
                                                      : moveTo(kMoveSeconds, m_oAsidePos));
}

void BasePopUp::MoveBackAfterSecondaryPopupClose() {
    runAction(PrepareEntrance());
}

// The arguments are the space to leave free, and negative ones let the panel exceed the screen.
// The smaller of the two scales is used, so the panel keeps its proportions and stays within both
// limits.
void BasePopUp::ResizeThePopupDueToLackOfSpace(float dx, float dy) {
    const Size screen = GetScreenSize();
    m_pWidget->setScale(
        std::min(ScaleForWidth(*m_pWidget, screen.width - dx), ScaleForHeight(*m_pWidget, screen.height - dy)));
}

void BasePopUp::Oversize() {
    // For a window and a visible area of 320 by 480, the limits become 368 by 552.
    const Size window = Director::instance().getWinSize();
    ResizeThePopupDueToLackOfSpace(-kOversize * window.width, -kOversize * window.height);
}

Size BasePopUp::GetPopupSize() const {
    return m_pWidget->getBoundingBox().size;
}

Rect BasePopUp::GetPanelOnScreen() const {
    const auto onScreen = [](const Node& node) {
        return node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize()));
    };
    // An oversized layout's root is mostly clear space around the pieces that it shows.
    std::optional<Rect> shown;
    for (const Node* piece : m_pWidget->getChildren()) {
        if (!piece->isVisible()) continue;
        const Rect box = onScreen(*piece);
        shown = shown ? shown->merged(box) : box;
    }
    // With no visible piece, the root's own box is the answer. Only direct children are measured.
    return shown.value_or(onScreen(*m_pWidget));
}

// Returns null when no button has this name, so check before using the result. The handler runs
// when the touch ends, not when it begins.
Button* BasePopUp::OnClick(std::string_view name, Callback handler) {
    return OnTouch(name, [handler = std::move(handler)](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended && handler) handler();
    });
}

Button* BasePopUp::OnTouch(std::string_view name, Widget::TouchListener listener) {
    Button* button = Find<Button>(name);
    if (!button) return nullptr;
    button->setTouchListener(std::move(listener));
    button->setTouchEnabled(true);
    return button;
}

void BasePopUp::SetVisible(std::string_view name, bool visible) {
    if (Widget* widget = Find(name)) widget->setVisible(visible);
}

void BasePopUp::SetText(std::string_view name, const std::string& text) {
    if (auto* widget = Find<TextWidget>(name)) widget->setString(text);
}

void BasePopUp::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && m_bIsOpen) CloseWithPresetCallback();
}

TouchClaim BasePopUp::onTouchBegan(Point /*location*/) {
    // Keeps touches from what lies beneath, also during the exit, until Closed clears the flag.
    return m_bIsOpen ? TouchClaim::Swallow : TouchClaim::Ignore;
}

void BasePopUp::FadeDim(float seconds, std::uint8_t opacity) {
    // The fade in is the longer one: left running, it would outlast an early fade out and leave the screen dark.
    m_pDimLayer->stopAllActions();
    m_pDimLayer->runAction(fadeTo(seconds, opacity));
}

void BasePopUp::SetParentKeysEnabled(bool enabled) {
    // Only a Layer parent is switched, so that one press of the back key is not handled by both
    // popup and parent.
    if (dynamic_cast<Layer*>(m_pParent)) m_pParent->setKeypadEnabled(enabled);
}

void BasePopUp::ReportMissing(std::string_view name) const {
    logError("{}: the widget \"{}\" is missing, or of another kind", m_sLayoutFile, name);
}
