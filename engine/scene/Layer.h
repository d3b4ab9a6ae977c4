#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node as large as the window, placed by its lower-left corner and scaling about its centre. Screens derive from it.
class Layer : public Node {
public:
    static Layer* create() { return makeAutoreleased<Layer>(); }
    Layer();

    /// The hook in which a screen builds its content.
    virtual void setScene() {}
    /// Runs setScene() the first time, and does nothing after that.
    void buildOnce();

private:
    bool m_isBuilt = false;
};

/// A rectangle of one colour, as large as the window unless it is given a size.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Rgba color) { return makeAutoreleased<ColorLayer>(color); }
    static ColorLayer* create(Rgba color, Size size);
    explicit ColorLayer(Rgba color);

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
};

}  // namespace engine
