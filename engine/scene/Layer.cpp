/*
 * Sizes a layer to the window as it stands at construction, and draws a colour layer as one
 * untextured quad.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint(kAnchorCentre);
    setPlacedByCorner(true);
}

void Layer::buildOnce() {
    // The flag is set before setScene() runs, so a nested call does nothing.
    if (!std::exchange(m_isBuilt, true)) setScene();
}

ColorLayer* ColorLayer::create(Rgba color, Size size) {
    ColorLayer* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Rgba color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // The colour's alpha is this node's opacity; cascading it would fade the children of a
    // translucent layer as well.
    setCascadeOpacity(false);
}

void ColorLayer::draw(Canvas& canvas, const DrawState& state) {
    canvas.drawQuad(nullptr, Blend::Alpha, makeQuad(state.transform, {{}, getContentSize()}, state.tint(getColor())));
}

}  // namespace engine
