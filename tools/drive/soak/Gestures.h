#pragma once

#include "engine/core/Geometry.h"

class RecordedGame;
class Trial;

/// The things that a careless hand does, picked at random. A finger may stay down from one to the next, so that keys,
/// popups and the ends of games come in the middle of a touch.
class Gestures {
public:
    Gestures(Trial& trial, RecordedGame& game) : m_trial(trial), m_game(game) {}

    /// Returns the name of what was done.
    const char* MakeOne();
    void LiftFinger();

private:
    void TapButton();
    void TapAnywhere();
    void Drag();
    void UseFinger();
    void PressBack();
    void PressMenuKey();
    void TurnWheel();
    void SwitchAway();

    engine::Point PickPoint();
    /// A point on a button, even a disabled or covered one; anywhere when there is none.
    engine::Point PickButton();

    Trial& m_trial;
    RecordedGame& m_game;
    bool m_isFingerDown = false;
};
