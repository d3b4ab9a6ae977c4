/*
 * Sizes the balls and the menu font by the visible area, and declares the placing of the screens'
 * art. GetBallWidth chooses between two fits: without a cannon it only reads the counts in
 * SharedMembers, but with one it may rewrite the row counts and move the cannon. The column count
 * must be set before either, and row counts read before a cannon fit may be out of date after it.
 */
#pragma once

#include "board/IPositioner.h"

/// The layout that serves every size of window.
class ITestResPositioner : public IPositioner {
public:
    float GetBallWidth(engine::Node* cannon) const override;
    // Grows in proportion to the screen's width: 23 at 320 wide, 46 at 640.
    float GetMenuButtonFontSize() const override;

    void PositionCloseButton(engine::Node* node) const override;
    void PositionMenuSky(engine::Node* node) const override;
    void PositionMenuGrey(engine::Node* node) const override;
    void PositionMenuSkyClouds(engine::Node* node) const override;
    void PositionMenuSkyClouds2(engine::Node* node) const override;
    void PositionMenuButtom(engine::Node* node) const override;
    void PositionMenuMiddle(engine::Node* node) const override;
    void PositionMenuBaloon(engine::Node* node, float scale) const override;
    void PositionMenuSpin1(engine::Node* node, const engine::Node* background) const override;
    void PositionMenuSpin2(engine::Node* node, const engine::Node* background) const override;

    void PositionLevelBackground(engine::Node* node) const override;
    void PositionLevelsTop(engine::Node* node) const override;
    void PositionLevelsBottom(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsInGameBottom(engine::Node* node) const override;
    void PositionLevelsGameBG(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsGoldTop(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsGoldBottom(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsTopVilon(engine::Node* node) const override;
    void PositionLevelsLeftBeam(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsRightBeam(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsRopes1(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsRopes2(engine::Node* node, const engine::Node* reference) const override;
    void PositionTopLights(engine::Node* node, const engine::Node* reference) const override;

    void PositionLevelsCannonBack(engine::Node* node) const override;
    void PositionLevelsCannonFront(engine::Node* node) const override;
    void PositionLevelsCannonMiddle(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsBear(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsGirrafe(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsLifeBaloons(const std::vector<engine::Node*>& balloons,
                                   const engine::Node* reference) const override;

    void PositionLevelsBoostMenu(engine::Menu* menu, const engine::Node* reference, float spacing) const override;
    void PositionLevelsBostsBack(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsBostCell1(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsBostCell2(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsBostCell3(engine::Node* node, const engine::Node* reference) const override;
    void PositionLevelsBostsDescTextCell(engine::Node* node, const engine::Node* reference) const override;

private:
    // Asked anew at each use, so a changed screen size takes effect at the next call.
    float Width() const { return VisibleSize().width; }
    float Height() const { return VisibleSize().height; }

    // Returns the smaller of the width that the columns allow and the width that the height above
    // the banner allows. On a 320 by 480 screen with a banner of 50, 10 columns and 12 rows, these
    // are 320 / 10.5 = 30.5 and 430 / 12.3 = 35, so the balls are 30.5 wide.
    float FitAboveBanner() const;
    // The cannon's y sets the height to fill. If one row fewer still gives balls no wider than the
    // columns allow, that row goes and the cannon stays put. Otherwise rows are added until the
    // two widths differ by at most 0.5, and the cannon moves to suit. With a height of 400, a
    // column width of 30 and 12 rows, the height gives 37.4, then 34.6, 32.3 and 30.2, so it stops
    // at 15 rows. Another call starts from the changed counts.
    float FitAboveCannon(engine::Node& cannon) const;

    // These scale a node to the width of the screen and centre it.
    void SpanWidth(engine::Node& node, engine::Point anchor) const;
    void HangFromTop(engine::Node& node) const;
    void StandAt(engine::Node& node, float y) const;
};
