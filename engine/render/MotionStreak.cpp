/*
 * Lays marks along the path of a moving node and draws a textured ribbon through them. Each update
 * fades the marks, drops the spent ones and adds one where the node now stands once it has gone
 * far enough; drawing joins neighbouring marks with two triangles apiece.
 */
#include "engine/render/MotionStreak.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float stroke, Rgb color,
                                   std::string_view file) {
    return makeAutoreleased<MotionStreak>(fadeSeconds, minSegment, stroke, color,
                                          TextureCache::instance().addImage(file));
}

MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float stroke, Rgb color, Texture* texture)
    : m_fadeSeconds(fadeSeconds), m_minSegment(minSegment), m_stroke(stroke), m_texture(texture) {
    setColor(color);
    scheduleUpdate();
}

void MotionStreak::update(float seconds) {
    for (Mark& mark : m_trail) {
        mark.strength -= seconds / m_fadeSeconds;
    }
    std::erase_if(m_trail, [](const Mark& mark) { return mark.strength <= 0; });

    // The new mark is laid after the fading, so it starts at full strength. A node at rest gets
    // one only when the trail has emptied.
    if (m_trail.empty() || m_trail.back().position.distanceTo(getPosition()) >= m_minSegment) {
        m_trail.push_back({getPosition(), 1});
    }
}

// Needs at least two marks, since it divides by the last index; the loop in `draw` asks for
// nothing when there are fewer.
std::array<Vertex, 2> MotionStreak::edgesAt(std::size_t index, const DrawState& state) const {
    const std::size_t last = m_trail.size() - 1;
    const Mark& mark = m_trail[index];
    // The heading runs from the previous mark to the next, and an end mark stands in for the
    // neighbour it lacks.
    const Point heading =
        (m_trail[std::min(index + 1, last)].position - m_trail[index > 0 ? index - 1 : 0].position).normalised();
    const Point toLeftEdge = Point(-heading.y, heading.x) * (m_stroke / 2);
    const float along = static_cast<float>(index) / static_cast<float>(last);
    const Rgba color = DrawState{{}, state.opacity * mark.strength}.tint(getColor());
    return {{{state.transform.apply(mark.position + toLeftEdge), {0, along}, color},
             {state.transform.apply(mark.position - toLeftEdge), {1, along}, color}}};
}

void MotionStreak::draw(Canvas& canvas, const DrawState& state) {
    if (!m_texture) return;
    for (std::size_t i = 1; i < m_trail.size(); ++i) {
        const auto [tailLeft, tailRight] = edgesAt(i - 1, state);
        const auto [headLeft, headRight] = edgesAt(i, state);
        canvas.drawTriangles(m_texture, Blend::Alpha,
                             std::array{tailLeft, tailRight, headRight, tailLeft, headRight, headLeft});
    }
}

}  // namespace engine
