#pragma once

#include <string_view>

/// Shows a few words on a plate over whatever is on screen, for a moment. It takes no input, and replaces a notice
/// that is still showing.
void ShowNotice(std::string_view text);
