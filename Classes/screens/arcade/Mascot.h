#pragma once

#include "engine/render/Armature.h"

/// The owl beside the arcade cannon, which hands out the bombs. It plays a movement once, and then idles again.
class Mascot : public engine::Armature {
public:
    /// It takes its place by the position of the cannon's wooden base.
    explicit Mascot(engine::Point base);

    void Laugh() { play("Zandril_laughing", Loop::Forever); }
    void ThrowBomb() { play("Zandril_bomb_swap", Loop::Forever); }

    /// Where a touch counts as being on the mascot, in its parent's coordinates.
    engine::Rect GetHitArea() const;
    /// On the owl itself, in the left half of its hit area: the right half reaches under the swap button, which takes
    /// the touches there as its turning corners pass.
    engine::Point getTouchPoint() const override;

private:
    void Idle() { play("Zandril_idol_finle", Loop::Forever); }
    void MovementEventCallback(engine::MovementEventType type);
};
