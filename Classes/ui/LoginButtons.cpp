/*
 * Enables or disables a login button at once, while the matching half-second fade is still to
 * play.
 */
#include "ui/LoginButtons.h"

#include "engine/action/Actions.h"
#include "engine/ui/MenuItem.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void FadeLoginButton(Node* button, bool shown) {
    auto* item = dynamic_cast<MenuItem*>(button);
    if (!item) return;
    item->setEnabled(shown);
    item->runAction(shown ? fadeIn(kFadeSeconds) : fadeOut(kFadeSeconds));
}
