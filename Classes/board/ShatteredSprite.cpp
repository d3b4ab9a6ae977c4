/*
 * Copies a sprite's picture, cuts it into a jittered grid of triangles, and moves and spins each
 * triangle a little every frame. The live pieces are the first m_nPieceCount entries of a fixed
 * array, and updating, splitting and drawing all keep to that part. Motion changes only the
 * corners' positions; their texture coordinates stay, so each piece carries its bit of the picture
 * along. A frame's update may also split one piece, and draw sends all the triangles in one batch.
 */
#include "board/ShatteredSprite.h"

#include <algorithm>
#include <span>

#include "engine/core/Random.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kRandomStepsPerUnit = 10000;
// The cuts stray up and to the right by less than this percentage of a cell.
constexpr int kJitterPercent = 45;
constexpr int kLongestSidePercent = 75;
// The halves of a radial piece stray from its course by this share of the speed variance.
constexpr float kRadialSpread = 0.25f;

constexpr Point kShadowOffset{5, -5};
constexpr Rgb kShadowColor{0, 0, 0};
constexpr float kShadowOpacity = 0.25f;

bool Chance(int percent) {
    // Zero or less never succeeds, and 100 or more always does.
    return randomBelow(100) < percent;
}

float Jitter() {
    // At most 0.44 of a cell, so a cut never passes the next one, which starts a whole cell
    // further on.
    return randomBelow(kJitterPercent) / 100.0f;
}

}  // namespace

float randf(float base, float range) {
    // A zero, negative or tiny range leaves no steps to draw from, hence the early return.
    const int steps = static_cast<int>(range * 0.5f * kRandomStepsPerUnit);
    if (steps <= 0) return base;
    // For a range of 4 there are 20000 steps, so the draw is from 0 to just under 2 and the offset
    // from -4 to just over -2. The coin toss then picks the side.
    const double offset = static_cast<double>(randomBelow(steps)) / kRandomStepsPerUnit - range;
    return static_cast<float>(randomBelow(2) == 1 ? base - offset : base + offset);
}

ShatteredSprite* ShatteredSprite::shatterWithSprite(const Sprite* source, int across, int down, float speedVariance,
                                                    float spinVariance, bool radial) {
    // The source is dereferenced at once, so it must not be null.
    return makeAutoreleased<ShatteredSprite>(*source, across, down, speedVariance, spinVariance, radial);
}

ShatteredSprite::ShatteredSprite(const Sprite& source, int across, int down, float speedVariance, float spinVariance,
                                 bool radial)
    : m_fSpeedVariance(speedVariance), m_fSpinVariance(spinVariance), m_bRadial(radial) {
    initWithSprite(source);
    // The clamp keeps both the corner grid and the piece array within bounds: 8 by 8 cells make
    // 128 pieces, exactly kMaxPieces. The picture must be set before this, since its size is what
    // gets cut.
    shatterSprite(std::clamp(across, 1, kMaxCellsPerSide), std::clamp(down, 1, kMaxCellsPerSide));
    scheduleUpdate();
}

// The cuts reach beyond the picture's edges, where a sheet would show the neighbouring frames; a copy has none.
void ShatteredSprite::initWithSprite(const Sprite& source) {
    const Size size = source.getContentSize();
    Sprite* copy = Sprite::createWithTexture(source.getTexture(), source.getTextureRect());
    copy->setPosition(size.centre());
    initWithTexture(RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height), copy));
}

void ShatteredSprite::shatterSprite(int across, int down) {
    const Size size = getContentSize();
    Corner grid[kMaxCellsPerSide + 1][kMaxCellsPerSide + 1];
    for (int i = 0; i <= across; ++i) {
        for (int j = 0; j <= down; ++j) {
            // The last cut can pass 1 and the first can start above 0, which trims a thin strip
            // from the left and the bottom. With 4 cells, i = 2 and a jitter of 0.2, x is 0.55.
            const float x = (i + Jitter()) / across;
            const float y = (j + Jitter()) / down;
            // Positions count up from the bottom and texture rows down from the top, hence 1 - y.
            grid[i][j] = {.position = {x * size.width, y * size.height}, .texCoord = {x, 1 - y}};
        }
    }
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            // Neighbouring cells share their corners, so the pieces fit together without gaps
            // until they move.
            CutCell(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
        }
    }
}

void ShatteredSprite::CutCell(Corner lowLeft, Corner lowRight, Corner highRight, Corner highLeft) {
    const std::span<Piece> halves = std::span(m_oPieces).subspan(m_nPieceCount, 2);
    m_nPieceCount += 2;
    for (Piece& piece : halves) {
        piece.velocity = RandomVelocity();
        piece.spin = randf(0, m_fSpinVariance);
    }

    // Either diagonal may be the cut, so that the cracks do not all lean the same way.
    if (randomBelow(2) == 0) {
        halves[0].corners = {lowLeft, lowRight, highLeft};
        halves[1].corners = {lowRight, highRight, highLeft};
    } else {
        halves[0].corners = {lowLeft, highRight, highLeft};
        halves[1].corners = {lowLeft, lowRight, highRight};
    }

    if (!m_bRadial) return;
    const Point middle = getContentSize().centre();
    for (Piece& piece : halves) {
        const Point outwards = piece.Centre() - middle;
        // Replaces the random velocity. Speed grows with the distance from the middle: in a
        // picture 100 wide, a piece centred at x = 75 gets half the variance to the right.
        piece.velocity = Point(outwards.x / middle.x, outwards.y / middle.y) * m_fSpeedVariance;
    }
}

Point ShatteredSprite::RandomVelocity() const {
    return {randf(0, m_fSpeedVariance), randf(0, m_fSpeedVariance)};
}

void ShatteredSprite::subShatter() {
    const int index = randomBelow(m_nPieceCount);
    // Splitting stops at 127 pieces, so a picture cut 8 by 8, which starts with 128, never splits
    // further.
    if (m_nPieceCount >= kMaxPieces - 1) return;

    // A copy, because the shift below overwrites this slot.
    Piece whole = m_oPieces[index];
    ChooseSideToSplit(whole.corners);
    const auto& [a, b, c] = whole.corners;
    const Corner middle{(a.position + c.position) / 2, (a.texCoord + c.texCoord) / 2};

    // Counted first, so that the shifted range includes the new slot. With 5 pieces and index 2,
    // slots 2 to 4 move to 3 to 5, and the halves then fill 2 and 3. The other pieces keep their
    // drawing order.
    ++m_nPieceCount;
    std::shift_right(m_oPieces.begin() + index, m_oPieces.begin() + m_nPieceCount, 1);
    m_oPieces[index] = Splinter({middle, b, c}, whole.velocity);
    m_oPieces[index + 1] = Splinter({a, b, middle}, whole.velocity);
}

// Turns the corners so that the chosen side, mostly the longest, runs from the last corner to the first.
void ShatteredSprite::ChooseSideToSplit(Triangle& corners) {
    const auto turn = [&corners](int places) { std::ranges::rotate(corners, corners.begin() + places); };
    if (!Chance(kLongestSidePercent)) {
        while (randomBelow(3) == 0) {
            turn(1);
        }
        return;
    }

    const float ab = corners[0].position.distanceTo(corners[1].position);
    const float bc = corners[1].position.distanceTo(corners[2].position);
    const float ca = corners[2].position.distanceTo(corners[0].position);
    // One turn makes A, B, C into B, C, A, so side AB runs from last to first; two turns do the
    // same for BC. At most one test can pass, and on a tie for longest the corners stay as they
    // are.
    if (ab > std::max(bc, ca)) turn(1);
    if (bc > std::max(ab, ca)) turn(2);
}

ShatteredSprite::Piece ShatteredSprite::Splinter(const Triangle& corners, Point parentVelocity) const {
    // A radial splinter keeps near its parent's course: with a variance of 8, it differs by 1 to 2
    // on each axis.
    const float spread = m_fSpeedVariance * kRadialSpread;
    const Point velocity =
        m_bRadial ? Point{randf(parentVelocity.x, spread), randf(parentVelocity.y, spread)} : RandomVelocity();
    return {corners, velocity, randf(0, m_fSpinVariance)};
}

void ShatteredSprite::update(float /*seconds*/) {
    for (Piece& piece : std::span(m_oPieces).first(m_nPieceCount)) {
        const Point centre = piece.Centre();
        // Turns the piece about its own centre and moves it by its velocity. It is worked out
        // before any corner moves, so all three corners share one step.
        const Transform step = Transform::place(centre + piece.velocity, centre, {1, 1}, -toDegrees(piece.spin));
        for (Corner& corner : piece.corners) {
            corner.position = step.apply(corner.position);
        }
    }
    if (Chance(m_nSubShatterPercent)) subShatter();
}

void ShatteredSprite::draw(Canvas& canvas, const DrawState& state) {
    // All the shadows go first, so none falls on top of a piece.
    if (m_bShadowed) DrawPieces(canvas, {state.transform, state.opacity * kShadowOpacity}, kShadowColor, kShadowOffset);
    DrawPieces(canvas, state, getColor(), {});
}

void ShatteredSprite::DrawPieces(Canvas& canvas, const DrawState& state, Rgb color, Point offset) {
    const Rgba tint = state.tint(color);
    std::array<Vertex, 3 * kMaxPieces> vertices;
    std::size_t count = 0;
    for (const Piece& piece : std::span(m_oPieces).first(m_nPieceCount)) {
        for (const Corner& corner : piece.corners) {
            // The offset is added before the transform, so the shadow's direction turns and scales
            // with the sprite.
            vertices[count++] = {state.transform.apply(corner.position + offset), corner.texCoord, tint};
        }
    }
    canvas.drawTriangles(getTexture(), Blend::Alpha, std::span(vertices).first(count));
}
