#pragma once

#include <array>

#include "engine/render/Sprite.h"

/// A random number from half of `range` to all of `range` away from `base`, on either side. A range too small to draw
/// from gives `base`.
float randf(float base, float range);

/// A sprite's picture broken into triangles that fly apart and spin, as when ice cracks. The caller places, fades and
/// removes it like any sprite. The pieces move by the frame, not by the second.
class ShatteredSprite : public engine::Sprite {
public:
    static constexpr int kMaxCellsPerSide = 8;
    static constexpr int kMaxPieces = 2 * kMaxCellsPerSide * kMaxCellsPerSide;

    /// Cuts the picture into `across` by `down` cells, each from 1 to 8, of two pieces. The variances bound the pieces'
    /// speeds in points and their spins in radians. Radial pieces fly straight out from the middle.
    static ShatteredSprite* shatterWithSprite(const engine::Sprite* source, int across, int down, float speedVariance,
                                              float spinVariance, bool radial);

    ShatteredSprite(const engine::Sprite& source, int across, int down, float speedVariance, float spinVariance,
                    bool radial);

    /// The chance, each frame, that a piece splits.
    int getSubShatterPercent() const { return m_nSubShatterPercent; }
    void setSubShatterPercent(int percent) { m_nSubShatterPercent = percent; }
    /// Kept for the caller; it does not pull the pieces.
    engine::Point getGravity() const { return m_ptGravity; }
    void setGravity(engine::Point gravity) { m_ptGravity = gravity; }

    /// Splits a random piece in two, while there is room.
    void subShatter();
    /// From now on each piece casts a faint shadow, down and to its right.
    void shadowedPieces() { m_bShadowed = true; }

    void update(float seconds) override;

protected:
    void draw(engine::Canvas& canvas, const engine::DrawState& state) override;

private:
    struct Corner {
        engine::Point position;
        engine::Point texCoord;
    };
    using Triangle = std::array<Corner, 3>;

    struct Piece {
        Triangle corners;
        engine::Point velocity;
        float spin = 0;

        engine::Point Centre() const { return (corners[0].position + corners[1].position + corners[2].position) / 3; }
    };

    void initWithSprite(const engine::Sprite& source);
    void shatterSprite(int across, int down);
    void CutCell(Corner lowLeft, Corner lowRight, Corner highRight, Corner highLeft);
    engine::Point RandomVelocity() const;
    Piece Splinter(const Triangle& corners, engine::Point parentVelocity) const;
    static void ChooseSideToSplit(Triangle& corners);
    void DrawPieces(engine::Canvas& canvas, const engine::DrawState& state, engine::Rgb color, engine::Point offset);

    float m_fSpeedVariance;
    float m_fSpinVariance;
    bool m_bRadial;
    bool m_bShadowed = false;
    int m_nSubShatterPercent = 0;
    engine::Point m_ptGravity;
    std::array<Piece, kMaxPieces> m_oPieces;
    int m_nPieceCount = 0;
};
