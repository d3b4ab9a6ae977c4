/*
 * Wraps a Box2D world with downward gravity, advanced in fixed steps and with sleeping turned off.
 */
#include "board/PhysicsWorld.h"

namespace {

constexpr float kGravity = -10;
// Called every 1/60 second, this runs the world at six times real time.
constexpr float kTimeStep = 0.1f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;

}  // namespace

PhysicsWorld::PhysicsWorld() : m_oWorld(b2Vec2(0, kGravity)) {
    m_oWorld.SetContinuousPhysics(true);
    m_oWorld.SetAllowSleeping(false);
}

void PhysicsWorld::Step() {
    m_oWorld.Step(kTimeStep, kVelocityIterations, kPositionIterations);
}
