#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A fading ribbon through the positions that the node has lately had in its parent.
class MotionStreak : public Node {
public:
    /// A point is added for each move of at least `minSegment`. The picture's width lies across the ribbon.
    static MotionStreak* create(float fadeSeconds, float minSegment, float stroke, Rgb color, std::string_view file);

    MotionStreak(float fadeSeconds, float minSegment, float stroke, Rgb color, Texture* texture);

    /// Wipes the ribbon. It starts again from the position that the node has in the next frame.
    void reset() { m_trail.clear(); }

    void update(float seconds) override;
    /// The ribbon stays where it was laid, so the node's position is no part of its transform.
    Transform getNodeToParentTransform() const override { return {}; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    struct Mark {
        Point position;
        /// From 1 when it is laid to 0.
        float strength;
    };

    std::array<Vertex, 2> edgesAt(std::size_t index, const DrawState& state) const;

    float m_fadeSeconds;
    float m_minSegment;
    float m_stroke;
    RefPtr<Texture> m_texture;
    /// The oldest first.
    std::vector<Mark> m_trail;
};

}  // namespace engine
