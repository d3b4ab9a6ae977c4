#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

// Sizing pictures to the screen. A node without a size, such as a sprite whose file is missing, gets the scale 1.

/// The uniform scale at which the node's content is that wide, or that high.
float ScaleForWidth(const engine::Node& node, float width);
float ScaleForHeight(const engine::Node& node, float height);

void FitWidth(engine::Node& node, float width);
void FitHeight(engine::Node& node, float height);
/// Scales each axis on its own.
void Stretch(engine::Node& node, engine::Size size);

/// Puts the node at the screen's lower-left corner and stretches it over the whole screen.
void StretchOverScreen(engine::Node& node);

/// A background that covers the screen undistorted, cropped at the top or at the right.
engine::Sprite* CreateCoveringBackground(std::string_view file);
