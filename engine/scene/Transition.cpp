/*
 * Draws two scenes at once while the incoming one glides to the origin. Entering places it a full
 * screen away and schedules updates; each update brings it nearer, until the duration is up and
 * finish() is called. slideIn() and moveIn() differ just in whether the outgoing scene is moved
 * along.
 */
#include "engine/scene/Transition.h"

namespace engine {
namespace {

Point offsetBeyond(Edge edge, Size screen) {
    switch (edge) {
        case Edge::Left:
            return {-screen.width, 0};
        case Edge::Right:
            return {screen.width, 0};
        case Edge::Top:
            return {0, screen.height};
        case Edge::Bottom:
            return {0, -screen.height};
    }
    return {};
}

class GlidingTransition : public Transition {
public:
    GlidingTransition(Edge from, float duration, Scene* incoming, bool pushesOutgoing)
        : Transition(duration, incoming),
          m_start(offsetBeyond(from, getContentSize())),
          m_pushesOutgoing(pushesOutgoing) {}

    void update(float seconds) override {
        m_elapsed += seconds;
        // Leaving here also keeps a duration of 0 from becoming a divisor below.
        if (m_elapsed >= getDuration()) return finish();
        const float remaining = 1 - m_elapsed / getDuration();
        // Slows down towards the end: halfway through the time a quarter of the way is left, so
        // 160 of 640 points.
        place(m_start * remaining * remaining);
    }

protected:
    void onEnter() override {
        place(m_start);
        scheduleUpdate();
    }

private:
    void place(Point incomingPosition) {
        getIncomingScene()->setPosition(incomingPosition);
        // Keeps the outgoing scene exactly one screen ahead. Coming from the right at a width of
        // 640, an incoming x of 160 puts it at -480.
        if (m_pushesOutgoing && getOutgoingScene()) getOutgoingScene()->setPosition(incomingPosition - m_start);
    }

    Point m_start;
    bool m_pushesOutgoing;
    float m_elapsed = 0;
};

}  // namespace

void Transition::draw(Canvas& canvas, const DrawState& state) {
    // The outgoing scene comes first, so that the incoming one is drawn over it.
    for (Scene* scene : {m_outgoing.get(), m_incoming.get()}) {
        if (!scene) continue;
        // A screen keeps things just beyond its edges, and those must not show over its neighbour.
        canvas.pushClip(scene->getBoundingBox());
        scene->visit(canvas, state);
        canvas.popClip();
    }
}

Transition* slideIn(Edge from, float duration, Scene* incoming) {
    return makeAutoreleased<GlidingTransition>(from, duration, incoming, true);
}

Transition* moveIn(Edge from, float duration, Scene* incoming) {
    return makeAutoreleased<GlidingTransition>(from, duration, incoming, false);
}

}  // namespace engine
