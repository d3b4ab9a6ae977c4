/*
 * Draws the path of a shot with a fixed pool of 100 dots, made once in the constructor and then
 * only moved, shown or hidden. Aim asks the tracer for the path's corners, and LayDots spaces dots
 * along each stretch, while a cursor carries the next free dot and the unfinished step from one
 * stretch to the next. Dots the cursor did not reach are hidden at the end, so a shorter path
 * leaves no old ones behind. Aim does not show the node itself, which starts invisible.
 */
#include "screens/puzzle/AimPreview.h"

#include <array>

#include "board/PuzzleBubblesAlgorithm.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr const char* kDotImage = "laser_dot.png";
constexpr int kDotCount = 100;
constexpr size_t kDotsAfterBounce = 2;
constexpr float kRimScale = 1.3f;
// In ball widths.
constexpr float kDotWidth = 0.2f;
constexpr float kDotSpacing = 0.6f;

/// Each dot pulses this much later than the one before, which sends a wave up the line.
constexpr float kPulseLag = 0.1f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kSwollen = 1.2f;
constexpr float kShrunk = 0.8f;

float GetSpacing() {
    return kDotSpacing * SharedMembers::getInstance()->GetBallWidth();
}

/// The rim keeps its white whatever the dot's tint is, so that dark colours show against the night sky too.
Sprite* CreateDot() {
    Sprite* dot = Sprite::create(kDotImage);
    FitWidth(*dot, kDotWidth * SharedMembers::getInstance()->GetBallWidth());
    Sprite* rim = Sprite::create(kDotImage);
    rim->setScale(kRimScale);
    rim->setPosition(dot->getContentSize().centre());
    // Order -1 puts the rim behind its dot; at 1.3 times the size it stands out by 0.15 dot widths
    // on each side.
    dot->addChild(rim, -1);
    return dot;
}

ActionPtr Pulse(float scale) {
    // The targets are absolute scales, so the dot's fitted scale has to be multiplied in, or the
    // pulse would undo the fitting.
    return repeatForever(sequence({scaleTo(kPulseSeconds, kSwollen * scale), scaleTo(kPulseSeconds, kShrunk * scale)}));
}

}  // namespace

AimPreview::AimPreview() : SpriteBatchNode(TextureCache::instance().addImage(kDotImage), kDefaultCapacity) {
    for (int index = 0; index < kDotCount; ++index) {
        Sprite* dot = CreateDot();
        // The endless pulse starts from a callback once the dot's delay is over: dot 10 begins one
        // second after dot 0.
        dot->runAction(sequence(
            {delay(kPulseLag * index), callWithNode([](Node& node) { node.runAction(Pulse(node.getScale())); })}));
        addChild(dot);
        m_vecAimDots.push_back(dot);
    }
    setVisible(false);
}

void AimPreview::Tint(Rgb color) {
    for (Node* dot : m_vecAimDots) {
        dot->setColor(color);
    }
}

void AimPreview::Aim(const PuzzleBubblesAlgorithm& tracer, BoardProtocol& board, float degrees, Point origin) {
    std::array<Point, 2> corners;
    size_t segments = 0;
    tracer.Trace(&board, degrees, origin, /*bounceTop=*/false, [&](Point corner) {
        // Two corners are enough for the first stretch and the bounce; later ones are dropped,
        // which also keeps the write inside the array.
        if (segments < corners.size()) corners[segments++] = corner;
    });

    Cursor cursor{.from = origin, .step = GetSpacing()};
    const Point direction = (corners[0] - origin).normalised();
    if (segments == 1) {
        // There is no bounce to hint at, so the end lies one spacing beyond the corner and the
        // dots reach it instead of stopping short.
        LayDots(cursor, direction, corners[0] + direction * GetSpacing(), kDotCount);
    } else {
        LayDots(cursor, direction, corners[0], kDotCount);
        LayDots(cursor, (corners[1] - corners[0]).normalised(), corners[1], kDotsAfterBounce);
    }
    HideFrom(cursor.dot);
}

// Steps along one stretch until its end, the limit or the pool is reached. With a spacing of 6 and
// a wall 4 past the last dot, the next position overshoots by 2; the cursor then restarts at the
// wall with a step of 2, so the spacing along the bent path stays 6.
void AimPreview::LayDots(Cursor& cursor, Point direction, Point end, size_t limit) {
    for (size_t laid = 0; laid < limit && cursor.dot < m_vecAimDots.size(); ++laid) {
        const Point position = cursor.from + direction * cursor.step;
        if (direction.x < 0 ? position.x < end.x : position.x > end.x) {
            // What is left of this step carries round the corner.
            cursor.from = end;
            cursor.step = end.distanceTo(position);
            return;
        }
        if (position.y > end.y) return;

        m_vecAimDots[cursor.dot]->setPosition(position);
        m_vecAimDots[cursor.dot]->setVisible(true);
        cursor = {.from = position, .step = GetSpacing(), .dot = cursor.dot + 1};
    }
}

void AimPreview::HideFrom(size_t first) {
    for (size_t index = first; index < m_vecAimDots.size(); ++index) {
        m_vecAimDots[index]->setVisible(false);
    }
}
