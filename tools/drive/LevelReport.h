#pragma once

#include <string>

class Driver;

/// One line, without its end, on the level object that the factory builds for a number:
/// `N rows moves down oneRow pop fall double star1/star2/star3 palette doll grid`.
std::string DescribeLevel(int number);

/// Adds `level N`, which answers with that line and does not launch the game.
void AddLevelCommand(Driver& driver);
