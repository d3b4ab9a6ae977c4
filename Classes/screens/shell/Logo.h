#pragma once

#include "engine/render/Sprite.h"

/// The game's logo, sized and placed as both the splash and the main menu show it.
engine::Sprite* CreateLogo();
