#pragma once

#include <string>

#include "engine/scene/Node.h"

class BasePopUp;
class Driver;

std::string GetClassName(const engine::Node& node);
/// The topmost one; null when there is none.
const BasePopUp* FindOpenPopup(const engine::Node& screen);

/// Adds `open`, which goes to any screen or starts the update check; `shop`, which opens a level's bombs shop; and
/// `state`, which answers with a line of JSON on what is showing.
void AddScreenCommands(Driver& driver);
