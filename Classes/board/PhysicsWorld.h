#pragma once

#include <box2d/box2d.h>

#include "engine/core/Object.h"

/// The rigid-body world of a play screen. Whatever has a body in it holds a reference, so the world outlives every
/// ball, even one that a pending action still keeps after its screen has gone.
class PhysicsWorld : public engine::Object {
public:
    /// How often a screen calls Step, in seconds.
    static constexpr float kTickInterval = 1.0f / 60;

    PhysicsWorld();

    /// Advances by a fixed time, however long the frame took.
    void Step();

    b2World& GetBox2D() { return m_oWorld; }

private:
    b2World m_oWorld;
};
