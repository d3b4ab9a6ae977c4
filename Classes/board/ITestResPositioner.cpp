#include "board/ITestResPositioner.h"

#include <algorithm>

#include "board/Grid.h"
#include "engine/scene/Director.h"
#include "services/AdmobHelper.h"
#include "shared/SharedConstants.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

// The classic screen's room for the top row's upper half, the cannon and the next ball, in ball widths.
constexpr double kClassicMarginInBalls = 0.5 + 1.0 + 0.6;
// Rows are added until balls sized by the height would be at most this many points wider than those sized by the width.
constexpr float kSpareBallWidth = 0.5f;

constexpr float kReferenceFontSize = 23;
constexpr float kReferenceScreenWidth = 320;

float BallWidthForRows(float height, int rows) {
    return static_cast<float>(height / (rows * kRowPitch + 0.5));
}

void AddVisibleRow(SharedMembers& board) {
    board.SetVisibleRows(board.GetVisibleRows() + 1);
    board.SetInitRows(std::max(board.GetInitRows(), board.GetVisibleRows()));
    board.SetTotalRows(board.GetTotalRows() + 1);
}

}  // namespace

float ITestResPositioner::GetBallWidth(Node* cannon) const {
    return cannon ? FitAboveCannon(*cannon) : FitAboveBanner();
}

float ITestResPositioner::GetMenuButtonFontSize() const {
    return Width() * kReferenceFontSize / kReferenceScreenWidth;
}

float ITestResPositioner::FitAboveBanner() const {
    const SharedMembers& board = *SharedMembers::getInstance();
    const float height = Height() - AdmobHelper::getBannerHeight();
    const float byWidth = Director::instance().getVisibleSize().width / (board.GetTotalColumns() + 0.5f);
    const double byHeight = height / (board.GetTotalRows() * kRowPitch + kClassicMarginInBalls);
    return std::min(byWidth, static_cast<float>(byHeight));
}

float ITestResPositioner::FitAboveCannon(Node& cannon) const {
    SharedMembers& board = *SharedMembers::getInstance();
    const float windowWidth = SharedConstants::getInstance()->GetModifiedWinSize().width;
    const auto byWidth = static_cast<float>(windowWidth / (board.GetTotalColumns() + 0.5));
    const float height = Height() - cannon.getPositionY();

    // A screen so short that even one row fewer does not fit at full width loses that row, and gets smaller balls.
    const float withRowFewer = BallWidthForRows(height, board.GetTotalRows() - 1);
    if (withRowFewer <= byWidth) {
        board.SetTotalRows(board.GetTotalRows() - 1);
        return withRowFewer;
    }

    while (BallWidthForRows(height, board.GetTotalRows()) - byWidth > kSpareBallWidth) {
        AddVisibleRow(board);
    }
    cannon.setPositionY(static_cast<float>(Height() - (board.GetTotalRows() + 0.5) * byWidth * kRowPitch));
    return byWidth;
}
