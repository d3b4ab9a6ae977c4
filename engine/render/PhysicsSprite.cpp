/*
 * Keeps a node's position and rotation in a Box2D body, dividing by the points-per-metre ratio
 * when setting a position and multiplying when reading it. When the body is not followed, each
 * accessor uses the plain sprite's own value.
 */
#include "engine/render/PhysicsSprite.h"

#include <box2d/b2_body.h>

namespace engine {

PhysicsSprite* PhysicsSprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = makeAutoreleased<PhysicsSprite>();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

void PhysicsSprite::setPosition(Point position) {
    if (!movesWithBody()) return Sprite::setPosition(position);
    // SetTransform sets position and angle together, so the present angle is handed back. At 32
    // points per metre, x = 64 puts the body at 2.
    m_body->SetTransform({position.x / m_pointsPerMetre, position.y / m_pointsPerMetre}, m_body->GetAngle());
}

Point PhysicsSprite::getPosition() const {
    if (!movesWithBody()) return Sprite::getPosition();
    return Point(m_body->GetPosition().x, m_body->GetPosition().y) * m_pointsPerMetre;
}

// A body's angle runs anticlockwise, and a node's rotation clockwise.
void PhysicsSprite::setRotation(float degrees) {
    if (!turnsWithBody()) return Sprite::setRotation(degrees);
    m_body->SetTransform(m_body->GetPosition(), -toRadians(degrees));
}

float PhysicsSprite::getRotation() const {
    return turnsWithBody() ? -toDegrees(m_body->GetAngle()) : Sprite::getRotation();
}

}  // namespace engine
