/*
 * Shows a pressable picture made of up to two sprites and runs a callback on activation. Both
 * sprites are children of the item, and showPressed() decides which one is visible. setImages()
 * can swap them at any time, which also sets the size anew and returns to the unpressed look.
 */
#include "engine/ui/MenuItem.h"

namespace engine {
namespace {

/// Beneath whatever is added to the item, also after the pictures have been swapped.
constexpr int kImageZOrder = -1;

}  // namespace

MenuItem* MenuItem::create(Sprite* normal, Sprite* selected, Callback callback) {
    MenuItem* item = makeAutoreleased<MenuItem>();
    item->setImages(normal, selected);
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint(kAnchorCentre);
}

void MenuItem::setImages(Sprite* normal, Sprite* selected) {
    const RefPtr<Sprite> oldNormal = std::exchange(m_normalImage, normal);
    // A sprite given for both roles is stored once; otherwise it would be added as a child twice.
    const RefPtr<Sprite> oldSelected = std::exchange(m_selectedImage, selected != normal ? selected : nullptr);
    // Removal comes before adding, so a sprite that is passed in again is taken off and put back.
    // The members already hold it by then.
    removeChild(oldNormal);
    removeChild(oldSelected);

    for (Sprite* image : {m_normalImage.get(), m_selectedImage.get()}) {
        if (!image) continue;
        image->setAnchorPoint(kAnchorLowerLeft);
        image->setPosition({});
        addChild(image, kImageZOrder);
    }
    setContentSize(normal ? normal->getContentSize() : Size());
    showPressed(false);
}

void MenuItem::setColor(Rgb color) {
    Node::setColor(color);
    if (m_normalImage) m_normalImage->setColor(color);
    if (m_selectedImage) m_selectedImage->setColor(color);
}

void MenuItem::activate() {
    if (!m_isEnabled || !m_callback) return;
    // A copy, since the callback may replace itself.
    const Callback callback = m_callback;
    callback(this);
}

void MenuItem::showPressed(bool pressed) {
    // With no selected picture, the normal one stays visible during a press.
    if (m_normalImage) m_normalImage->setVisible(!pressed || !m_selectedImage);
    if (m_selectedImage) m_selectedImage->setVisible(pressed);
}

}  // namespace engine
