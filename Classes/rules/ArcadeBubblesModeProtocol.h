#pragma once

/// What the arcade rules tell their screen, beyond what the classic rules do.
class ArcadeBubblesModeProtocol {
public:
    /// The count is of the moves that are used up.
    virtual void MovesChanged(int count) = 0;
    virtual void TimeChanged(int seconds) = 0;
    virtual bool IsRandomGift(int gift) = 0;
    /// The shot that was just fired is a bomb, a super bomb or a multicolour ball.
    virtual void BombFired() = 0;

protected:
    ~ArcadeBubblesModeProtocol() = default;
};
