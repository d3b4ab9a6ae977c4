#pragma once

#include <functional>

#include "ui/DefaultBubbleMenuItem.h"

/// The turning arrows that exchange the cannon's two balls. They fade in and out, and take presses either way.
/// `arrowsScale` draws them larger without making the button so.
DefaultBubbleMenuItem* CreateSwapButton(float height, std::function<void()> swap, float arrowsScale = 1);
