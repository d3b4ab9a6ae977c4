#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// A scene that stands in while one scene gives way to another. Both are on stage and drawn, and neither gets input,
/// until the transition calls finish().
class Transition : public Scene {
public:
    Transition(float duration, Scene* incoming) : m_duration(duration), m_incoming(incoming) {}

    float getDuration() const { return m_duration; }
    Scene* getIncomingScene() const { return m_incoming; }
    /// Null before the transition has begun, and when it is the first scene.
    Scene* getOutgoingScene() const { return m_outgoing; }

    /// Makes the incoming scene the running one, at the end of this frame.
    virtual void finish() { m_isFinished = true; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    friend class Director;

    float m_duration;
    RefPtr<Scene> m_incoming;
    RefPtr<Scene> m_outgoing;
    bool m_isFinished = false;
};

/// The side of the screen that an incoming scene starts from.
enum class Edge { Left, Right, Top, Bottom };

/// The incoming scene pushes the outgoing one off the screen.
Transition* slideIn(Edge from, float duration, Scene* incoming);

/// The incoming scene moves in over the outgoing one, which stays where it is.
Transition* moveIn(Edge from, float duration, Scene* incoming);

}  // namespace engine
