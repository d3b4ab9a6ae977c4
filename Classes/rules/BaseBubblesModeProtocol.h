#pragma once

#include "board/BoardProtocol.h"
#include "rules/BubblesModeProtocol.h"

namespace engine {
class Armature;
}

/// The classic screen, and the arcade screen built on it, as their rules see them.
class BaseBubblesModeProtocol : public BoardProtocol, public virtual BubblesModeProtocol {
public:
    /// The cannon's scale at rest, which its recoil returns to.
    virtual float GetCannonInitialScale() const = 0;

    /// A new turn starts; the cannon has yet to be reloaded.
    virtual void TurnEnded() = 0;
    /// The next ball is about to move into the cannon.
    virtual void SetCurrentBallCalled() = 0;

    /// Adds a freed doll to the scene.
    virtual void pushdoll(engine::Armature* doll) = 0;
    virtual engine::Node* GetDollsNode() = 0;
};
