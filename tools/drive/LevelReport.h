#pragma once

#include <string>

/// One line, without its end, on the level object that the factory builds for a number:
/// `N rows moves down oneRow pop fall double star1/star2/star3 palette doll grid`.
std::string DescribeLevel(int number);
