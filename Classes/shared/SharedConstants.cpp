/*
 * Derives tuning values from the director's screen and the current ball width. Nothing is cached,
 * so a result that a caller keeps goes stale once either changes.
 */
#include "shared/SharedConstants.h"

#include <cmath>

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr float kBallWidthsPerMetre = 1.2f;
// A shot takes this long over a point of its path when balls are this wide, and less when they are wider.
constexpr float kReferencePathSpeed = 0.001f;
constexpr float kReferenceBallWidth = 24;
constexpr double kMinMoveShareOfWidth = 0.01;
constexpr double kLargeScreenInches = 8;

}  // namespace

SharedConstants* SharedConstants::getInstance() {
    return &immortal<SharedConstants>();
}

float SharedConstants::GetPTRatio() const {
    return SharedMembers::getInstance()->GetBallWidth() * kBallWidthsPerMetre;
}

float SharedConstants::GetBallPathSpeed() const {
    // A ball 24 wide gives 0.001 seconds a point and one 48 wide 0.0005, so crossing one ball's
    // width takes 0.024 seconds at either size.
    return kReferencePathSpeed / (SharedMembers::getInstance()->GetBallWidth() / kReferenceBallWidth);
}

Size SharedConstants::GetModifiedWinSize() const {
    return Director::instance().getWinSize();
}

int SharedConstants::GetMinMovigPixels() const {
    // The cast drops the fraction: a width of 1136 gives 11, and one below 100 gives 0.
    return static_cast<int>(GetModifiedWinSize().width * kMinMoveShareOfWidth);
}

int SharedConstants::getScreenSizeType() const {
    const Director& director = Director::instance();
    const double inchesAcross = director.getVisibleSize().width / director.getDpi();
    const double inchesDown = director.getVisibleSize().height / director.getDpi();
    // Compares the diagonal: 6 by 8 inches makes 10, hence 1; 3 by 4 makes 5, hence 0.
    return std::sqrt(inchesAcross * inchesAcross + inchesDown * inchesDown) >= kLargeScreenInches ? 1 : 0;
}
