/*
 * Builds a rope out of Box2D bodies and sprites: a tie on each bubble, then a chain of segments
 * joined end to end between them. While a bubble holds its end, the board makes the tie follow the
 * bubble's sprite; letting go stops that and hands the tie to gravity. The sprites are kept here,
 * while the bodies and joints belong to the physics world, so the destructor takes both apart
 * together.
 */
#include "board/BallRope.h"

#include <cstdlib>

#include "board/Ball.h"
#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "shared/SharedConstants.h"

using namespace engine;

namespace {

struct Material {
    const char* texture;
    Rect picture;
    float density;
    float friction;
    float restitution;
};

constexpr Material kTie{"tie_texture.png", {0, 0, 160, 160}, 0.01f, 200, 0};
constexpr Material kCord{"rope_texture.png", {0, 0, 16, 16}, 0.1f, 500, 0.2f};

constexpr float kTieDamping = 0.5f;
constexpr float kSegmentGravityScale = 0.007f;
constexpr int kSegmentsPerCell = 2;
// A segment is as long as a bubble's radius, and is drawn this share of that across.
constexpr float kSegmentThickness = 0.75f;

float ToMetres(float points) {
    return points / SharedConstants::getInstance()->GetPTRatio();
}

// Rounds up to even: cells (0, 0) and (2, 1) are 3 apart and give 4, hence 8 segments. Zero
// results only for one and the same cell.
int EvenDistance(Cell from, Cell to) {
    const int distance = std::abs(from.row - to.row) + std::abs(from.column - to.column);
    return distance + distance % 2;
}

/// Gives a body its shape, and returns a sprite of that size that is bound to it.
PhysicsSprite* Clothe(b2Body& body, const b2Shape& shape, const Material& material, Size size) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = material.density;
    fixture.friction = material.friction;
    fixture.restitution = material.restitution;
    // A mask of zero matches no category, so Box2D finds no partner for the body to collide with.
    fixture.filter.maskBits = 0;
    body.CreateFixture(&fixture);

    auto* sprite = PhysicsSprite::createWithSpriteFrame(SpriteFrame::create(material.texture, material.picture));
    sprite->setScale(size.width / material.picture.size.width, size.height / material.picture.size.height);
    sprite->setPointsPerMetre(SharedConstants::getInstance()->GetPTRatio());
    sprite->setBody(&body);
    return sprite;
}

}  // namespace

BallRope::BallRope(PhysicsWorld* world, Ball* from, Ball* to, Node* segmentNode, Node* tieNode, BoardProtocol* board)
    : m_oWorld(world), m_oBoard(board), m_nLength(EvenDistance(from->GetCell(), to->GetCell())) {
    const float radius = from->GetSprite()->getBoundingBox().size.width / 2;
    m_oFrom = Tie(*from, radius, *tieNode);
    m_oTo = Tie(*to, radius, *tieNode);
    HangChain(radius, *segmentNode);
}

BallRope::~BallRope() {
    for (const End* end : {&m_oFrom, &m_oTo}) {
        m_oBoard->stopFollower(end->uid, end->tie);
        Dispose(*end->tie);
    }
    for (PhysicsSprite* segment : m_vecSegments) {
        Dispose(*segment);
    }
}

// A UID other than the first end's is taken for the second, so the ball must be one of the rope's
// two.
void BallRope::BallShouldFall(const Ball* ball) {
    LetGo(ball->GetUID() == m_oFrom.uid ? m_oFrom : m_oTo);
    ++m_nTension;
}

void BallRope::DestroyRope() {
    LetGo(m_oFrom);
    LetGo(m_oTo);
    // Set rather than counted, so it is right even when one end was let go before.
    m_nTension = kLoose;
}

// A tie would not do for this: it leaves the scene when its bubble falls, and its actions stand still from then on.
void BallRope::RunAfter(float seconds, std::function<void()> callback) {
    // A rope between different cells has at least 4 segments, so the first exists. Dispose stops
    // its actions, which drops a callback that is still waiting.
    m_vecSegments.front()->runAction(sequence({delay(seconds), call(std::move(callback))}));
}

BallRope::End BallRope::Tie(Ball& ball, float radius, Node& tieNode) {
    const Point position = ball.GetSprite()->getPosition();
    // Static by default, so physics does not move the tie until LetGo makes it dynamic.
    b2BodyDef body;
    body.position.Set(ToMetres(position.x), ToMetres(position.y));
    body.linearDamping = kTieDamping;
    b2CircleShape circle;
    circle.m_radius = ToMetres(radius);

    PhysicsSprite* tie = Clothe(*m_oWorld->GetBox2D().CreateBody(&body), circle, kTie, {2 * radius, 2 * radius});
    tieNode.addChild(tie);
    m_oBoard->addFollower(&ball, tie, /*removeOnExplode=*/false, /*removeOnFall=*/true);
    return {ball.GetUID(), tie};
}

// The chain starts out hanging straight down from the first tie; the joints pull it to the second.
void BallRope::HangChain(float radius, Node& segmentNode) {
    const b2Vec2 topEnd(0, ToMetres(radius / 2));
    b2Body* upper = m_oFrom.tie->getBody();
    b2Vec2 upperAnchor = b2Vec2_zero;
    for (int i = 0; i < kSegmentsPerCell * m_nLength; ++i) {
        // Puts the segment's top on the end above it. With a radius of 1 metre and a tie at height
        // 10, the centres come to 9.5, 8.5 and so on.
        b2Body* segment = AddSegment(upper->GetPosition() + upperAnchor - topEnd, radius, segmentNode);
        Join(upper, upperAnchor, segment, topEnd);
        upper = segment;
        upperAnchor = -topEnd;
    }
    Join(upper, upperAnchor, m_oTo.tie->getBody(), b2Vec2_zero);
}

b2Body* BallRope::AddSegment(b2Vec2 position, float radius, Node& segmentNode) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = position;
    definition.gravityScale = kSegmentGravityScale;
    b2Body* body = m_oWorld->GetBox2D().CreateBody(&definition);
    b2PolygonShape box;
    // SetAsBox takes half sizes: the box is half a radius wide and one radius long.
    box.SetAsBox(ToMetres(radius / 4), ToMetres(radius / 2));

    PhysicsSprite* segment = Clothe(*body, box, kCord, {kSegmentThickness * radius, radius});
    segmentNode.addChild(segment);
    m_vecSegments.emplace_back(segment);
    return body;
}

void BallRope::Join(b2Body* upper, b2Vec2 upperAnchor, b2Body* lower, b2Vec2 lowerAnchor) {
    b2RevoluteJointDef joint;
    joint.bodyA = upper;
    joint.localAnchorA = upperAnchor;
    joint.bodyB = lower;
    joint.localAnchorB = lowerAnchor;
    m_oWorld->GetBox2D().CreateJoint(&joint);
}

void BallRope::LetGo(const End& end) {
    // Following must stop first, or the bubble would go on moving a tie that physics now drives.
    m_oBoard->stopFollower(end.uid, end.tie);
    end.tie->getBody()->SetType(b2_dynamicBody);
}

// A body takes its joints with it.
void BallRope::Dispose(PhysicsSprite& sprite) {
    b2Body* body = sprite.getBody();
    sprite.stopAllActions();
    sprite.removeFromParent();
    sprite.setBody(nullptr);
    m_oWorld->GetBox2D().DestroyBody(body);
}
