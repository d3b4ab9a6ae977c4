#include "screens/arcade/Mascot.h"

#include <algorithm>

#include "shared/SharedMembers.h"

using namespace engine;

Mascot::Mascot(Point base) : Armature("mango_animation") {
    constexpr float kUnitsPerBall = 125;
    setName("mascot");
    setScale(SharedMembers::getInstance()->GetBallWidth() / kUnitsPerBall);
    const float height = getBoundingBox().size.height;
    // On a tablet the base is too low for the mascot to fit under it.
    setPosition({base.x, std::max(base.y - height / 3, height / 2)});
    setMovementCallback([this](Armature*, MovementEventType type, const std::string&) { MovementEventCallback(type); });
    Idle();
}

/// The figure stands to the left of the armature's own box.
Rect Mascot::GetHitArea() const {
    const Rect box = getBoundingBox();
    const auto [width, height] = box.size;
    const float left = box.left() - width / 2;
    const float right = box.right() - width / 2.75f;
    const float bottom = box.bottom() + height / 10;
    const float top = box.top() - height / 3.5f;
    return {left, bottom, right - left, top - bottom};
}

void Mascot::MovementEventCallback(MovementEventType type) {
    if (type == MovementEventType::LoopComplete) Idle();
}
