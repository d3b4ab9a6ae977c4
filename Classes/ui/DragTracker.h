#pragma once

#include "engine/core/Geometry.h"

/// Tells a finger that aims from one that only trembles where it went down.
class DragTracker {
public:
    void Begin(engine::Point location);
    /// Whether the finger has by now been more than `threshold` from where it went down, on either axis.
    bool Move(engine::Point location, float threshold);
    void End() { m_bDragging = false; }

private:
    float m_fTouchStartX = 0;
    float m_fTouchStartY = 0;
    bool m_bDragging = false;
};
