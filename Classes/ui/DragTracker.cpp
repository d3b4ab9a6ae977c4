#include "ui/DragTracker.h"

#include <cmath>

using namespace engine;

void DragTracker::Begin(Point location) {
    m_ptTouchStart = location;
    m_bDragging = false;
}

bool DragTracker::Move(Point location, float threshold) {
    const Point way = location - m_ptTouchStart;
    if (std::abs(way.x) > threshold || std::abs(way.y) > threshold) m_bDragging = true;
    return m_bDragging;
}
