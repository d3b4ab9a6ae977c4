#pragma once

namespace engine {

/// The stages of a touch, as handlers of widgets receive them.
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

/// The keys that screens know. Only releases of Back and Menu ever come from the device.
enum class KeyCode {
    Back = 8,
    Menu = 4199,
    Select = 4237,
    ArrowLeft = 4177,
    ArrowUp = 4178,
    ArrowRight = 4179,
    ArrowDown = 4180,
    DpadDown = 4274,
    DpadLeft = 4276,
    DpadRight = 4278,
    DpadUp = 4280,
};

}  // namespace engine
