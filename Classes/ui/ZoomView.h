#pragma once

#include "engine/ui/ScrollView.h"

/// A scroll view whose owner sets how far it zooms and whether a drag is under way.
class ZoomView : public engine::ScrollView {
public:
    using ScrollView::ScrollView;

    static ZoomView* createView(engine::Size viewSize, engine::Node* container) {
        return engine::makeAutoreleased<ZoomView>(viewSize, container);
    }

    void setMaxScale(float scale) { m_maxZoomScale = scale; }
    void setDragging(bool dragging) { m_isDragging = dragging; }
};
