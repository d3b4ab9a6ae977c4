#pragma once

#include "engine/scene/Transition.h"

// Changing the running scene, at the pace that all screens share.

/// The new scene pushes the old one off the screen.
void SlideToScene(engine::Edge from, engine::Scene* scene);

/// As SlideToScene(), but the old scene waits beneath the new one.
void SlideOverScene(engine::Edge from, engine::Scene* scene);

/// The new scene moves in over the old one.
void MoveToScene(engine::Edge from, engine::Scene* scene);
