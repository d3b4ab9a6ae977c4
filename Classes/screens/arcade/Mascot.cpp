#include "screens/arcade/Mascot.h"

#include <algorithm>

#include "shared/SharedMembers.h"

using namespace engine;

namespace {

/// Of the armature's units.
constexpr float kUnitsPerBall = 125;
/// How far below the cannon's base it stands, in its own heights.
constexpr float kDrop = 1 / 3.f;
/// The lowest that it can stand with all of its cloud on the screen, likewise.
constexpr float kLowest = 0.6f;

// How far each edge of the hit area is from that edge of the armature's box, in the box's widths and heights.
constexpr float kHitLeft = -1 / 2.f;
constexpr float kHitRight = -1 / 2.75f;
constexpr float kHitBottom = 1 / 10.f;
constexpr float kHitTop = -1 / 3.5f;

}  // namespace

Mascot::Mascot(Point base) : Armature("mango_animation") {
    setName("mascot");
    setScale(SharedMembers::getInstance()->GetBallWidth() / kUnitsPerBall);
    const float height = getBoundingBox().size.height;
    // On a tablet the base is too low for the mascot to fit under it.
    setPosition({base.x, std::max(base.y - kDrop * height, kLowest * height)});
    setMovementCallback([this](Armature*, MovementEventType type, const std::string&) { MovementEventCallback(type); });
    Idle();
}

/// The figure stands to the left of the armature's own box.
Rect Mascot::GetHitArea() const {
    const Rect box = getBoundingBox();
    const auto [width, height] = box.size;
    const float left = box.left() + kHitLeft * width;
    const float right = box.right() + kHitRight * width;
    const float bottom = box.bottom() + kHitBottom * height;
    const float top = box.top() + kHitTop * height;
    return {left, bottom, right - left, top - bottom};
}

Point Mascot::getTouchPoint() const {
    const Rect area = GetHitArea();
    return {area.left() + area.size.width / 4, area.centre().y};
}

void Mascot::MovementEventCallback(MovementEventType type) {
    if (type == MovementEventType::LoopComplete) Idle();
}
