#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

/// Fits the board and the screens' art to the visible area, as it was when the positioner was first asked for.
class IPositioner {
public:
    static IPositioner* getInstance();
    virtual ~IPositioner() = default;

    /// The ball width at which SharedMembers' columns and rows fit. With a cannon, the board fills the space above it:
    /// that may change the row counts and move the cannon up or down. With null, nothing changes.
    virtual float GetBallWidth(engine::Node* cannon) const = 0;
    virtual float GetMenuButtonFontSize() const = 0;

    // Main-menu art.
    virtual void PositionCloseButton(engine::Node* node) const = 0;
    virtual void PositionMenuSky(engine::Node* node) const = 0;
    virtual void PositionMenuGrey(engine::Node* node) const = 0;
    virtual void PositionMenuSkyClouds(engine::Node* node) const = 0;
    virtual void PositionMenuSkyClouds2(engine::Node* node) const = 0;
    virtual void PositionMenuButtom(engine::Node* node) const = 0;
    virtual void PositionMenuMiddle(engine::Node* node) const = 0;
    virtual void PositionMenuBaloon(engine::Node* node, float scale) const = 0;
    virtual void PositionMenuSpin1(engine::Node* node, const engine::Node* background) const = 0;
    virtual void PositionMenuSpin2(engine::Node* node, const engine::Node* background) const = 0;

    // The frame of a play screen.
    virtual void PositionLevelBackground(engine::Node* node) const = 0;
    virtual void PositionLevelsTop(engine::Node* node) const = 0;
    virtual void PositionLevelsBottom(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsInGameBottom(engine::Node* node) const = 0;
    virtual void PositionLevelsGameBG(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsGoldTop(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsGoldBottom(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsTopVilon(engine::Node* node) const = 0;
    virtual void PositionLevelsLeftBeam(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsRightBeam(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsRopes1(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsRopes2(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionTopLights(engine::Node* node, const engine::Node* reference) const = 0;

    // The cannon and its crew.
    virtual void PositionLevelsCannonBack(engine::Node* node) const = 0;
    virtual void PositionLevelsCannonFront(engine::Node* node) const = 0;
    virtual void PositionLevelsCannonMiddle(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsBear(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsGirrafe(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsLifeBaloons(const std::vector<engine::Node*>& balloons,
                                           const engine::Node* reference) const = 0;

    // The boost panel.
    virtual void PositionLevelsBoostMenu(engine::Menu* menu, const engine::Node* reference, float spacing) const = 0;
    virtual void PositionLevelsBostsBack(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsBostCell1(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsBostCell2(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsBostCell3(engine::Node* node, const engine::Node* reference) const = 0;
    virtual void PositionLevelsBostsDescTextCell(engine::Node* node, const engine::Node* reference) const = 0;

protected:
    IPositioner() = default;

    // Read from the director at each use, since a host may set another screen before it launches the game again.
    static engine::Point VisibleOrigin();
    static engine::Size VisibleSize();
};
