#pragma once

#include "engine/render/Sprite.h"

class b2Body;

namespace engine {

/// A sprite that takes its position and rotation from a Box2D body, and moves the body when it is given them. Without
/// a body it is a plain sprite. It does not own the body: unbind it before the body goes.
class PhysicsSprite : public Sprite {
public:
    static PhysicsSprite* createWithSpriteFrame(SpriteFrame* frame);

    /// Null unbinds the sprite, which goes back to the position that it has as a plain sprite.
    void setBody(b2Body* body) { m_body = body; }
    b2Body* getBody() const { return m_body; }

    void setPointsPerMetre(float ratio) { m_pointsPerMetre = ratio; }

    /// Leaves the rotation to the sprite, whatever the body's angle is.
    void setIgnoreBodyRotation(bool ignore) { m_ignoresBodyRotation = ignore; }

    void setPosition(Point position) override;
    Point getPosition() const override;
    void setRotation(float degrees) override;
    float getRotation() const override;

protected:
    /// Lets a derived class be a plain sprite for a while, body or not.
    virtual bool followsBody() const { return true; }

private:
    bool movesWithBody() const { return m_body && followsBody(); }
    bool turnsWithBody() const { return movesWithBody() && !m_ignoresBodyRotation; }

    b2Body* m_body = nullptr;
    float m_pointsPerMetre = 1;
    bool m_ignoresBodyRotation = false;
};

}  // namespace engine
