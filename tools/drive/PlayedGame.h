#pragma once

#include <memory>
#include <optional>

#include "ui/PlayScreen.h"

/// A game on one of the play screens, as `state` and the bot see it. Each mode answers in PlayModes.cpp.
class PlayedGame {
public:
    /// Null for a screen on which nothing is played.
    static std::unique_ptr<PlayedGame> On(engine::Layer* screen);

    explicit PlayedGame(PlayScreen& screen) : m_screen(screen) {}
    virtual ~PlayedGame() = default;

    PlayScreen& GetScreen() const { return m_screen; }

    // Nothing in a mode without levels, or without a count of moves.
    virtual std::optional<int> GetLevel() const = 0;
    virtual std::optional<int> GetMoves() const = 0;

    /// The game is won or lost, though its ending may still be playing.
    virtual bool IsOver() const = 0;
    /// The game is over, and the screen waits for the player.
    virtual bool HasEnded() const = 0;
    /// A touch would aim and shoot.
    virtual bool TakesShots() const;
    /// Where a shot at that many degrees to the right of straight up would land; nothing when it would be lost.
    virtual std::optional<Cell> Trace(float degrees) const = 0;
    /// Where to tap for such a shot.
    virtual engine::Point GetTouchFor(float degrees) const = 0;
    /// The name of the item that exchanges the cannon's two balls; null in a mode that has none.
    virtual const char* GetSwapItem() const { return nullptr; }
    virtual bool IsBombArmed() const { return false; }
    /// No button leads there at present. False in a mode that has no shop.
    virtual bool OpenBombsShop() const { return false; }

protected:
    bool HasOpenPopup() const;
    /// The point on the line of such a shot that lies that many ball widths above the cannon.
    engine::Point AlongShot(float degrees, float height) const;

private:
    PlayScreen& m_screen;
};
