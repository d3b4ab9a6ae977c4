/*
 * Latches a touch as a drag once it strays far enough, so moving back to the start does not undo
 * it.
 */
#include "ui/DragTracker.h"

#include <cmath>

using namespace engine;

void DragTracker::Begin(Point location) {
    m_fTouchStartX = location.x;
    m_fTouchStartY = location.y;
    m_bDragging = false;
}

bool DragTracker::Move(Point location, float threshold) {
    const Point way = location - Point(m_fTouchStartX, m_fTouchStartY);
    if (std::abs(way.x) > threshold || std::abs(way.y) > threshold) m_bDragging = true;
    return m_bDragging;
}
