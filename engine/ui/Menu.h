#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

/// A layer whose MenuItem children can be pressed. It starts with its origin at the centre of the screen, and takes
/// only the touches that begin on a visible, enabled item.
class Menu : public Layer {
public:
    /// Null items are left out.
    static Menu* create(const std::vector<MenuItem*>& items = {});
    Menu();

    void setEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool isEnabled() const { return isTouchEnabled(); }

    TouchClaim onTouchBegan(Point location) override;
    void onTouchMoved(Point location) override;
    void onTouchEnded(Point location) override;
    void onTouchCancelled(Point location) override;

private:
    MenuItem* findItemAt(Point location) const;
    void press(MenuItem* item);

    RefPtr<MenuItem> m_pressedItem;
};

}  // namespace engine
