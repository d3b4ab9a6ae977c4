#pragma once

// Keeps full-screen ads half a minute apart, and as far from the start of a game.

void StampAdClock();

/// Whether an ad may be shown. Without a stamp, none may.
bool IsAdDue();
