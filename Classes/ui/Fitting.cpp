/*
 * Derives scales from a node's unscaled content size, so the results do not depend on its current
 * scale and fitting twice changes nothing.
 */
#include "ui/Fitting.h"

#include <algorithm>

#include "engine/scene/Director.h"

using namespace engine;

namespace {

float ScaleBetween(float from, float to) {
    // Avoids a division by zero for a node without a size.
    return from > 0 ? to / from : 1;
}

}  // namespace

float ScaleForWidth(const Node& node, float width) {
    return ScaleBetween(node.getContentSize().width, width);
}

float ScaleForHeight(const Node& node, float height) {
    return ScaleBetween(node.getContentSize().height, height);
}

void FitWidth(Node& node, float width) {
    node.setScale(ScaleForWidth(node, width));
}

void FitHeight(Node& node, float height) {
    node.setScale(ScaleForHeight(node, height));
}

void Stretch(Node& node, Size size) {
    node.setScale(ScaleForWidth(node, size.width), ScaleForHeight(node, size.height));
}

void StretchOverScreen(Node& node) {
    node.setAnchorPoint(kAnchorLowerLeft);
    node.setPosition({});
    Stretch(node, Director::instance().getVisibleSize());
}

Sprite* CreateCoveringBackground(std::string_view file) {
    Sprite* background = Sprite::create(file);
    StretchOverScreen(*background);
    // The larger scale covers both axes: a picture of 100 by 200 on a screen of 300 by 400 gets
    // max(3, 2) = 3 and overhangs by 200 at the top.
    background->setScale(std::max(background->getScaleX(), background->getScaleY()));
    return background;
}
