#pragma once

#include <vector>

#include "engine/render/SpriteBatchNode.h"

class BoardProtocol;
class PuzzleBubblesAlgorithm;

/// The pulsing dots that show where a shot would go: all the way to the first wall, and only a hint of the bounce.
class AimPreview : public engine::SpriteBatchNode {
public:
    static AimPreview* create() { return engine::makeAutoreleased<AimPreview>(); }
    /// Starts hidden.
    AimPreview();

    void Tint(engine::Rgb color);
    /// Lays the dots along the path of a shot from `origin`.
    void Aim(const PuzzleBubblesAlgorithm& tracer, BoardProtocol& board, float degrees, engine::Point origin);
    void HideDots() { HideFrom(0); }

private:
    /// Where the next dot goes: `step` on from `from`.
    struct Cursor {
        engine::Point from;
        float step = 0;
        size_t dot = 0;
    };

    void LayDots(Cursor& cursor, engine::Point direction, engine::Point end, size_t limit);
    void HideFrom(size_t first);

    std::vector<engine::Node*> m_vecAimDots;
};
