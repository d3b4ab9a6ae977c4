/*
 * Follows the finger across the items and turns its release into an activation. The touch
 * callbacks share m_pressedItem: press() moves the highlight as the finger slides from item to
 * item, and lifting it activates the item held at that moment.
 */
#include "engine/ui/Menu.h"

#include <ranges>

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* menu = makeAutoreleased<Menu>();
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

Menu::Menu() {
    setPosition(getContentSize().centre());
    setTouchEnabled(true);
}

TouchClaim Menu::onTouchBegan(Point location) {
    press(findItemAt(location));
    return m_pressedItem ? TouchClaim::Swallow : TouchClaim::Ignore;
}

void Menu::onTouchMoved(Point location) {
    press(findItemAt(location));
}

void Menu::onTouchEnded(Point /*location*/) {
    // Cleared before the callback runs, while the local reference keeps the item alive through it.
    const RefPtr<MenuItem> item = std::exchange(m_pressedItem, nullptr);
    if (!item) return;
    // The item may have been disabled or hidden since the finger came onto it.
    if (!item->isEnabled() || !item->isVisible()) return item->cancelPress();
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Point /*location*/) {
    press(nullptr);
}

MenuItem* Menu::findItemAt(Point location) const {
    // Goes from the last child to the first, so the later one wins where items overlap.
    for (Node* child : getChildren() | std::views::reverse) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

void Menu::press(MenuItem* item) {
    // Moving about within one item must not select it again each time.
    if (item == m_pressedItem) return;
    if (m_pressedItem) m_pressedItem->cancelPress();
    m_pressedItem = item;
    if (item) item->selected();
}

}  // namespace engine
