#pragma once

#include <functional>

#include "engine/render/Sprite.h"

namespace engine {

/// A picture in a Menu that can be pressed. It is as large as its normal picture, and anchored at its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    /// `selected` is shown during a press. It may be null, or the same sprite as `normal`.
    static MenuItem* create(Sprite* normal, Sprite* selected, Callback callback);
    MenuItem();

    void setImages(Sprite* normal, Sprite* selected);
    Sprite* getNormalImage() const { return m_normalImage; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    void setEnabled(bool enabled) { m_isEnabled = enabled; }
    bool isEnabled() const { return m_isEnabled; }

    void setColor(Rgb color) override;

    /// A finger has come onto the item.
    virtual void selected() { showPressed(true); }
    /// The finger has been lifted from the item; activate() follows.
    virtual void unselected() { showPressed(false); }
    /// The finger has slid off the item, or its touch was taken away.
    void cancelPress() { showPressed(false); }
    /// Runs the callback of an enabled item.
    void activate();

private:
    void showPressed(bool pressed);

    RefPtr<Sprite> m_normalImage;
    /// Null unless it differs from the normal one.
    RefPtr<Sprite> m_selectedImage;
    Callback m_callback;
    bool m_isEnabled = true;
};

}  // namespace engine
