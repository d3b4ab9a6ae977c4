/*
 * Registers one click observer for the engine's buttons, which picks the sound at each click by
 * asking whether the button closes something.
 */
#include "ui/ButtonSounds.h"

#include "engine/ui/Button.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"

namespace {

constexpr const char* kCloseSound = "sounds_ogg/button_x.ogg";

}  // namespace

void InstallButtonSounds() {
    engine::Button::setClickObserver([](const engine::Button& button) {
        PlayEffect(button.getIsCloseButton() ? kCloseSound : SharedFiles::getInstance()->GetMenuButtonSound());
    });
}
