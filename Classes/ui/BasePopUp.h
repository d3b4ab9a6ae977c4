#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/TextWidget.h"
#include "engine/ui/WidgetLayer.h"

enum class PopupDirection { Horizontal = 0, Vertical = 1, Central = 2 };

/// A panel from a layout file, shown over a dimmed screen. While it is open it has the back key and swallows every
/// touch that reaches it; once it has begun to close, its buttons are deaf.
class BasePopUp : public engine::WidgetLayer {
public:
    using Callback = std::function<void()>;
    /// The creator's own hold on the popup. Given one, the popup is torn down when it has closed and the hold is reset.
    using OwnerRef = engine::RefPtr<BasePopUp>*;

    /// Of the dim layer in the parent, and of a popup that attaches itself.
    static constexpr int kZOrder = 100;

    // An empty `closeButtonName` means no close button. With `attachToParent` the popup is the parent's child only
    // while it is open, so its creator must hold it; without, the creator adds it. Any callback may be empty.
    static BasePopUp* CreateHorizontal(engine::Node* parent, std::string_view layoutFile,
                                       std::string_view closeButtonName, Callback closeCallback, OwnerRef ownerRef,
                                       bool attachToParent, bool animateCloseButton);
    static BasePopUp* CreateVertical(engine::Node* parent, std::string_view layoutFile,
                                     std::string_view closeButtonName, Callback closeCallback, OwnerRef ownerRef,
                                     bool attachToParent, bool destroyOnClose, bool animateCloseButton);
    static BasePopUp* CreateCentral(engine::Node* parent, std::string_view layoutFile, std::string_view closeButtonName,
                                    Callback closeCallback, OwnerRef ownerRef, bool attachToParent, bool destroyOnClose,
                                    bool animateCloseButton);
    ~BasePopUp() override;

    // Opening does nothing while the popup is open. `opened` runs when it has arrived.
    virtual void Open(Callback opened = {});
    /// Leaves the dim layer alone, for a popup that opens over another.
    virtual void OpenSecondary(Callback opened = {});
    void OpenNoAnimate();

    // Closing does nothing while a close is under way. `callback` runs as the popup starts to leave, `endCallback` when
    // it has gone.
    virtual void Close(Callback callback = {});
    virtual void CloseWithEndCallback(Callback callback, Callback endCallback);
    void CloseWithPresetCallback();
    /// The last step of every close: detaches the popup or tears it down, as it was created to.
    void Closed();

    /// True from the start of an open to the end of a close.
    bool IsOpen() const { return m_bIsOpen; }
    /// True from the start of a close to the next open.
    bool IsClosing() const { return m_bIsClosing; }
    const std::string& GetLayoutFile() const { return m_sLayoutFile; }

    void SetCloseCallback(Callback callback) { m_oCloseCallback = std::move(callback); }
    void DisableCancel();
    void EnableCancel();
    void MoveForSecondaryPopupOpen();
    void MoveBackAfterSecondaryPopupClose();

    /// Scales the panel, up or down, to the largest size that leaves `dx` of the screen's width and `dy` of its height.
    void ResizeThePopupDueToLackOfSpace(float dx, float dy);
    /// Makes the panel a little larger than the screen, for a layout with clear space around its card.
    void Oversize();
    engine::Size GetPopupSize() const;
    /// Where the panel is drawn, in the screen's points.
    engine::Rect GetPanelOnScreen() const;

    /// Null when the layout has no such widget.
    engine::Widget* getChildByName(std::string_view name) { return getWidgetByName(name); }
    engine::Widget* getChildByTag(int tag) { return getWidgetByTag(tag); }

    /// A widget that the layout must have: null, after an error, when it is missing or not a T.
    template <class T = engine::Widget>
    T* Find(std::string_view name) {
        T* widget = dynamic_cast<T*>(getChildByName(name));
        if (!widget) ReportMissing(name);
        return widget;
    }
    /// Switches the button's touch handling on and has `handler` run at each click. Returns the button.
    engine::Button* OnClick(std::string_view name, Callback handler);
    /// The same for a listener to every stage of a touch.
    engine::Button* OnTouch(std::string_view name, engine::Widget::TouchListener listener);
    void SetVisible(std::string_view name, bool visible);
    void SetText(std::string_view name, const std::string& text);

    void onKeyReleased(engine::KeyCode key) override;
    engine::TouchClaim onTouchBegan(engine::Point location) override;
    bool onScroll(engine::Point /*location*/, float /*notches*/) override { return m_bIsOpen; }

protected:
    virtual bool Create(engine::Node* parent, std::string_view layoutFile, PopupDirection direction,
                        std::string_view closeButtonName, Callback closeCallback, OwnerRef ownerRef,
                        bool attachToParent, bool destroyOnClose, bool animateCloseButton);

private:
    template <class... Args>
    static BasePopUp* Make(Args&&... args);

    void PlaceHidden();
    void SetUpCloseButton(std::string_view name, bool animate);
    void CancelLevelClicked(engine::Widget* sender, engine::TouchEventType type);
    void BeginOpening();
    engine::ActionPtr PrepareEntrance();
    void FadeDim(float seconds, std::uint8_t opacity);
    void SetParentKeysEnabled(bool enabled);
    void ReportMissing(std::string_view name) const;

    engine::RefPtr<engine::Widget> m_pCloseButton;
    Callback m_oCloseCallback;
    engine::Node* m_pParent = nullptr;
    PopupDirection m_eDirection = PopupDirection::Central;
    engine::RefPtr<engine::Widget> m_pWidget;
    bool m_bIsOpen = false;
    engine::RefPtr<engine::ColorLayer> m_pDimLayer;
    engine::Point m_oCenterPos;
    engine::Point m_oHiddenPos;
    /// Where the popup waits while a secondary one is over it.
    engine::Point m_oAsidePos;
    bool m_bAttachToParent = false;
    bool m_bDestroyOnClose = false;
    bool m_bIsClosing = false;
    OwnerRef m_ppOwnerRef = nullptr;
    float m_fOrigScale = 1;
    std::string m_sLayoutFile;
};
