/*
 * Sets the scale, anchor and place of the art on the menu and level screens. Each method works on
 * the node it is given, and many measure it against a reference node, whose own scale and position
 * must already be final because they are read just once, during the call. The small helpers fix
 * scale and anchor first, since the box sizes used for the position depend on them. Field and
 * cannon art is sized in ball widths taken from SharedMembers, so the board's metrics have to be
 * set before those methods run.
 */
#include "board/ITestResPositioner.h"

#include "board/Grid.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr Point kAnchorTop{0.5f, 1};
constexpr Point kAnchorBottom{0.5f, 0};
// The spinning wheels' hubs, in pixels of the menu's background.
constexpr Size kMenuBackgroundPixels{1024, 1413};
constexpr Point kFirstSpinPixel{818, 1138};
constexpr Point kSecondSpinPixel{928, 1184};

// In screen widths and heights.
constexpr float kSecondCloudsX = 1.5f;
constexpr float kMenuMiddleY = 0.5f + 1.0f / 18;
constexpr Point kBalloonPlace{0.45f, 0.85f};
constexpr float kFirstRopeX = 0.25f;
constexpr float kSecondRopeX = 0.75f;
constexpr float kCannonBackWidth = 1.0f / 6;
constexpr float kCannonWidthInBalls = 2.85f;
constexpr float kCannonMiddleHeightInBalls = 3;
constexpr float kFieldSpareHeightInBalls = 0.2f;

// Against the node that they are placed by.
constexpr float kCrewScale = 2;
// The left edges of the second and third cells, counted in reference widths from x = 0.
constexpr float kSecondBoostCellX = 1.2f;
constexpr float kThirdBoostCellX = 3;

// A rope is this many times as long as the gap above its foot, so that it runs off the screen.
constexpr float kRopeLengthInGaps = 4;
constexpr float kBoostGapsPerSpacing = 8;
constexpr Point kBoostDescriptionPosition{200, 400};

float BallWidth() {
    return SharedMembers::getInstance()->GetBallWidth();
}

// The size after scaling, unlike getContentSize, so read it only once the node's scale is set.
Size BoxSize(const Node& node) {
    return node.getBoundingBox().size;
}

void ScaleAboutCentre(Node& node, float scale) {
    node.setScale(scale);
    node.setAnchorPoint(kAnchorCentre);
}

// The result is in the background's own unscaled coordinates, because it comes from the content
// size and not from the box. Pixel 818, 1138 lies about 0.80 of the way across and 0.81 of the way
// up, whatever size the background is loaded at.
void PinToMenuBackground(Node& node, const Node& background, Point pixel) {
    const Size size = background.getContentSize();
    node.setAnchorPoint(kAnchorCentre);
    node.setPosition(
        {size.width * (pixel.x / kMenuBackgroundPixels.width), size.height * (pixel.y / kMenuBackgroundPixels.height)});
}

// The distance runs from x = 0 and not from the reference's left edge, while the bottom edges line
// up. With a reference 100 wide, 1.2 puts the cell's left edge at x = 120.
void PlaceBoostCell(Node& node, const Node& reference, float widthsFromLeft) {
    const Rect box = reference.getBoundingBox();
    ScaleAboutCentre(node, reference.getScale());
    node.setPosition(Point(box.size.width * widthsFromLeft, box.bottom()) + BoxSize(node).centre());
}

/// In a row that is centred on the parent's origin.
void LineUpChildren(const Node& parent, float gap) {
    // Starting at minus one gap leaves gaps only between children. Widths 40 and 60 with a gap of
    // 10 give 110, so the row starts at -55 and the middles fall at -35 and 25. The children need
    // centred anchors and their final scales.
    float rowWidth = -gap;
    for (const Node* child : parent.getChildren()) {
        rowWidth += BoxSize(*child).width + gap;
    }
    float left = -rowWidth / 2;
    for (Node* child : parent.getChildren()) {
        child->setPosition({left + BoxSize(*child).width / 2, 0});
        left += BoxSize(*child).width + gap;
    }
}

}  // namespace

// One factor serves both axes, so the picture keeps its proportions and its height follows from
// the width.
void ITestResPositioner::SpanWidth(Node& node, Point anchor) const {
    node.setScale(Width() / node.getContentSize().width);
    node.setAnchorPoint(anchor);
    node.setPositionX(Width() / 2);
}

void ITestResPositioner::HangFromTop(Node& node) const {
    SpanWidth(node, kAnchorTop);
    node.setPositionY(Height());
}

void ITestResPositioner::StandAt(Node& node, float y) const {
    SpanWidth(node, kAnchorBottom);
    node.setPositionY(y);
}

void ITestResPositioner::PositionCloseButton(Node* node) const {
    // Half the button's size in from the corner. The content size ignores scale, so this fits an
    // unscaled button with a centred anchor.
    const Size size = node->getContentSize();
    node->setPosition(VisibleOrigin() + Point(Width() - size.width / 2, size.height / 2));
}

void ITestResPositioner::PositionMenuSky(Node* node) const {
    HangFromTop(*node);
}

void ITestResPositioner::PositionMenuGrey(Node* node) const {
    StandAt(*node, 0);
}

void ITestResPositioner::PositionMenuSkyClouds(Node* node) const {
    HangFromTop(*node);
}

void ITestResPositioner::PositionMenuSkyClouds2(Node* node) const {
    HangFromTop(*node);
    // Replaces the middle that HangFromTop has set. The first clouds cover 0 to 1 screen widths
    // and these cover 1 to 2, so the two strips meet edge to edge.
    node->setPositionX(Width() * kSecondCloudsX);
}

void ITestResPositioner::PositionMenuButtom(Node* node) const {
    StandAt(*node, 0);
}

void ITestResPositioner::PositionMenuMiddle(Node* node) const {
    SpanWidth(*node, kAnchorCentre);
    node->setPositionY(Height() * kMenuMiddleY);
}

void ITestResPositioner::PositionMenuBaloon(Node* node, float scale) const {
    ScaleAboutCentre(*node, scale);
    node->setPosition({Width() * kBalloonPlace.x, Height() * kBalloonPlace.y});
}

void ITestResPositioner::PositionMenuSpin1(Node* node, const Node* background) const {
    PinToMenuBackground(*node, *background, kFirstSpinPixel);
}

void ITestResPositioner::PositionMenuSpin2(Node* node, const Node* background) const {
    PinToMenuBackground(*node, *background, kSecondSpinPixel);
}

void ITestResPositioner::PositionLevelBackground(Node* node) const {
    node->setPosition(VisibleSize().centre());
}

void ITestResPositioner::PositionLevelsTop(Node* node) const {
    HangFromTop(*node);
}

void ITestResPositioner::PositionLevelsBottom(Node* node, const Node* reference) const {
    // The reference's height serves as a y, so it is the reference's top edge only when that node
    // stands on y = 0.
    StandAt(*node, BoxSize(*reference).height);
}

void ITestResPositioner::PositionLevelsInGameBottom(Node* node) const {
    StandAt(*node, 0);
}

void ITestResPositioner::PositionLevelsGameBG(Node* node, const Node* reference) const {
    const SharedMembers& board = *SharedMembers::getInstance();
    const Size size = node->getContentSize();
    // Each axis has its own factor, so the picture is stretched to the field. Odd rows sit half a
    // ball to the right, which makes the cells columns + 0.5 balls wide; the added one leaves half
    // a ball to spare.
    node->setScale(BallWidth() * (board.GetTotalColumns() + 1) / size.width,
                   BallWidth() * (board.GetTotalRows() + kFieldSpareHeightInBalls) / size.height);
    node->setAnchorPoint(kAnchorBottom);
    // Measured from the reference's position, which depends on its anchor, and not from the edge
    // of its box.
    node->setPosition({Width() / 2, reference->getPositionY() - BallWidth()});
}

void ITestResPositioner::PositionLevelsGoldTop(Node* node, const Node* reference) const {
    SpanWidth(*node, kAnchorCentre);
    // Half its own height below the reference's top, which makes the two top edges flush.
    node->setPositionY(reference->getBoundingBox().top() - BoxSize(*node).height / 2);
}

void ITestResPositioner::PositionLevelsGoldBottom(Node* node, const Node* reference) const {
    SpanWidth(*node, kAnchorCentre);
    node->setScaleY(-node->getScaleY());  // The top trim, upside down.
    // With its middle a quarter of its height above the reference's bottom edge, the trim reaches
    // a quarter of its height below that edge.
    node->setPositionY(reference->getBoundingBox().bottom() + BoxSize(*node).height / 4);
}

void ITestResPositioner::PositionLevelsTopVilon(Node* node) const {
    HangFromTop(*node);
}

void ITestResPositioner::PositionLevelsLeftBeam(Node* node, const Node* reference) const {
    const Rect box = reference->getBoundingBox();
    // Fitted to the screen's height, not its width. The anchor is left as the caller set it.
    node->setScale(Height() / node->getContentSize().height);
    node->setPosition({box.left(), box.centre().y});
}

void ITestResPositioner::PositionLevelsRightBeam(Node* node, const Node* reference) const {
    PositionLevelsLeftBeam(node, reference);
    // Mirrors the left beam. The call above sets the scale afresh, so placing the beam again does
    // not flip it back.
    node->setScaleX(-node->getScaleX());
    node->setPositionX(reference->getBoundingBox().right());
}

void ITestResPositioner::PositionLevelsRopes1(Node* node, const Node* reference) const {
    const float foot = reference->getBoundingBox().top();
    // With a screen 1000 high and a foot at 800, the gap is 200 and the rope 800 long. Its middle
    // goes to 1200, so it runs from 800 to 1600.
    ScaleAboutCentre(*node, (Height() - foot) / node->getContentSize().height * kRopeLengthInGaps);
    node->setPosition({Width() * kFirstRopeX, foot + BoxSize(*node).height / 2});
}

void ITestResPositioner::PositionLevelsRopes2(Node* node, const Node* reference) const {
    PositionLevelsRopes1(node, reference);
    node->setPositionX(Width() * kSecondRopeX);
}

void ITestResPositioner::PositionTopLights(Node* node, const Node* reference) const {
    SpanWidth(*node, kAnchorCentre);
    // The middle sits on the reference's top edge, so half of the lights show above it and half
    // below.
    node->setPositionY(reference->getBoundingBox().top());
}

void ITestResPositioner::PositionLevelsCannonBack(Node* node) const {
    StandAt(*node, 0);
    // Must follow StandAt, which sets the scale for the full width. The bottom anchor keeps the
    // smaller node centred and on y = 0.
    node->setScale(node->getScale() * kCannonBackWidth);
}

void ITestResPositioner::PositionLevelsCannonFront(Node* node) const {
    const SharedMembers& board = *SharedMembers::getInstance();
    // Half a row short of the field's full depth: with 12 rows, 11.5 row pitches below the top.
    const double y = board.GetTopHeight() - BallWidth() * (board.GetTotalRows() - 0.5) * kRowPitch;
    ScaleAboutCentre(*node, BallWidth() * kCannonWidthInBalls / node->getContentSize().width);
    node->setPosition({Director::instance().getVisibleSize().width / 2, static_cast<float>(y)});
}

void ITestResPositioner::PositionLevelsCannonMiddle(Node* node, const Node* reference) const {
    ScaleAboutCentre(*node, BallWidth() * kCannonMiddleHeightInBalls / node->getContentSize().height);
    // With a ball 40 wide the node is 120 high, so its middle is 15 above the reference's height
    // and its foot 45 below it.
    node->setPosition({Width() / 2, BoxSize(*reference).height + BoxSize(*node).height / 8});
}

void ITestResPositioner::PositionLevelsBear(Node* node, const Node* reference) const {
    ScaleAboutCentre(*node, kCrewScale * reference->getScale());
    // Half its own height up, so that it stands on y = 0.
    node->setPosition({Width() / 2 - BoxSize(*reference).width / 4, BoxSize(*node).height / 2});
}

void ITestResPositioner::PositionLevelsGirrafe(Node* node, const Node* reference) const {
    ScaleAboutCentre(*node, kCrewScale * reference->getScale());
    // Moved by its own width, where the bear goes by the reference's, so its left edge is half its
    // width right of the middle.
    node->setPosition({Width() / 2 + BoxSize(*node).width, BoxSize(*node).height / 2});
}

// This layout leaves the balloons where they are.
void ITestResPositioner::PositionLevelsLifeBaloons(const std::vector<Node*>& /*balloons*/,
                                                   const Node* /*reference*/) const {}

void ITestResPositioner::PositionLevelsBoostMenu(Menu* menu, const Node* reference, float spacing) const {
    menu->setAnchorPoint({0, 0.5f});
    menu->setPosition(reference->getPosition());
    // The children are measured here, so they must have their final scales. A spacing of 80 gives
    // gaps of 10.
    LineUpChildren(*menu, spacing / kBoostGapsPerSpacing);
}

void ITestResPositioner::PositionLevelsBostsBack(Node* node, const Node* reference) const {
    SpanWidth(*node, kAnchorCentre);
    // The bottom edge ends up one ball width below the reference's top, so the two overlap by that
    // much.
    node->setPositionY(reference->getBoundingBox().top() + BoxSize(*node).height / 2 - BallWidth());
}

void ITestResPositioner::PositionLevelsBostCell1(Node* node, const Node* reference) const {
    ScaleAboutCentre(*node, reference->getScale());
    // Puts the left edge at x = 0 and the middle level with the reference's.
    node->setPosition({BoxSize(*node).width / 2, reference->getBoundingBox().centre().y});
}

void ITestResPositioner::PositionLevelsBostCell2(Node* node, const Node* reference) const {
    PlaceBoostCell(*node, *reference, kSecondBoostCellX);
}

void ITestResPositioner::PositionLevelsBostCell3(Node* node, const Node* reference) const {
    PlaceBoostCell(*node, *reference, kThirdBoostCellX);
}

void ITestResPositioner::PositionLevelsBostsDescTextCell(Node* node, const Node* reference) const {
    ScaleAboutCentre(*node, reference->getScale());
    // A fixed place that does not follow the screen's size or the reference, which gives only the
    // scale.
    node->setPosition(kBoostDescriptionPosition);
}
