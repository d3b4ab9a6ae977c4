/*
 * Gives the small screens shared measures and the pieces they are built from. Widths and x
 * positions come from the play width, which is centred in the window, while texts and buttons are
 * sized by a capped height. The Add functions attach what they make to the given node, and the
 * Create functions return it for the caller to place in a parent.
 */
#include "screens/shell/ScreenParts.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr float kBallsAcrossWindow = 11.5f;
constexpr float kTallestShape = 16.0f / 9;
/// As a share of the screen's height.
constexpr float kAnswerButtonWidth = 0.176f;

void AddOverScreen(Node& screen, std::string_view file) {
    Sprite* picture = Sprite::create(file);
    StretchOverScreen(*picture);
    screen.addChild(picture);
}

}  // namespace

float GetPlayWidth() {
    return SharedConstants::getInstance()->GetModifiedWinSize().width;
}

float GetPlayX(float share) {
    // The play width is centred, with equal margins at its sides. In a window 1000 wide with a
    // play width of 600, a share of 0 gives 200 and a share of 0.5 gives 500.
    return (Director::instance().getWinSize().width - GetPlayWidth()) / 2 + share * GetPlayWidth();
}

float GetLayoutUnit() {
    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    // A width of zero means that no play screen has set one yet. A window 690 wide then gives 60.
    return ballWidth > 0 ? ballWidth : Director::instance().getWinSize().width / kBallsAcrossWindow;
}

float GetSizingHeight() {
    const Size screen = Director::instance().getVisibleSize();
    // A screen of 1080 by 2400 counts as 1920 high, while one of 1080 by 1600 keeps its 1600.
    return std::min(screen.height, kTallestShape * screen.width);
}

float GetAnswerButtonWidth() {
    return kAnswerButtonWidth * GetSizingHeight();
}

Rect GetShownBox(const MenuItem& button) {
    const Sprite* picture = button.getNormalImage();
    if (!picture) return button.getBoundingBox();
    // The inner transform comes first, from the picture to the button, and the outer one then
    // leads to the button's parent.
    return button.getNodeToParentTransform().apply(picture->getNodeToParentTransform().apply(picture->findShownRect()));
}

void ShrinkToFit(Node& node, Size room) {
    // The 1 keeps a small node from being enlarged. The tighter of the two directions decides for
    // both, so the proportions are kept.
    node.setScale(std::min({1.0f, ScaleForWidth(node, room.width), ScaleForHeight(node, room.height)}));
}

void FitLine(Label& label, Size room, float smallestScale) {
    ShrinkToFit(label, room);
    label.setScale(std::max(label.getScale(), smallestScale));
    // The cut is measured in the label's unscaled units, so the scale has to be final by now. A
    // room 100 wide at a scale of 0.5 holds 200 of them.
    label.cutToWidth(room.width / label.getScale());
    // The label is centred in its room, and marks stacked high are cut off at its edges.
    label.setInkMargin((room.height / label.getScale() - label.getContentSize().height) / 2);
}

void AddBackground(Node& screen) {
    AddOverScreen(screen, SharedFiles::getInstance()->GetLevelBackgroundImage());
}

void AddVeiledBackground(Node& screen) {
    // The background goes in first, so that the veil is drawn over it.
    AddBackground(screen);
    AddOverScreen(screen, SharedFiles::getInstance()->GetLevelsGameBGImage());
}

Sprite* AddTitle(Node& screen, std::string_view file) {
    const Size window = Director::instance().getWinSize();
    return AddAt(screen, CreatePicture(file, GetPlayWidth()), kAnchorTop, {window.width / 2, window.height});
}

Sprite* CreatePicture(std::string_view file, float width) {
    Sprite* picture = Sprite::create(file);
    FitWidth(*picture, width);
    return picture;
}

Label* CreateText(std::string_view text, std::string_view font, float size, Rgb color) {
    Label* label = Label::create(text, font, size);
    label->setColor(color);
    return label;
}

DefaultBubbleMenuItem* CreateButton(std::string name, std::string_view file, float width, Point position,
                                    MenuItem::Callback callback) {
    Sprite* picture = Sprite::create(file);
    DefaultBubbleMenuItem* button = DefaultBubbleMenuItem::CreateStill(
        std::move(name), picture, ScaleForWidth(*picture, width), std::move(callback));
    button->setPosition(position);
    return button;
}
