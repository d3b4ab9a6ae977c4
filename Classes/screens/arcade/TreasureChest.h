#pragma once

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

// The chest that the player's bombs are kept in, and the label that says how many there are. The caller places them,
// as siblings, so that the number is drawn at the size at which it shows.

engine::Sprite* CreateTreasureChest(float width);
/// Sized and tilted to fit the tag on that chest.
engine::Label* CreateBombsCountLabel(const engine::Node& chest);
