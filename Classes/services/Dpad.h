#pragma once

#include "services/Mailbox.h"

/// A d-pad key, as the app's Java puzzle activity reports it.
struct DpadKey {
    int dpadType = 0;
    int dpadValue = 0;
};

/// The d-pad key that waits for the puzzle screen: a Java thread posts it, the game thread takes it.
inline Mailbox<DpadKey> dpadChanged;
