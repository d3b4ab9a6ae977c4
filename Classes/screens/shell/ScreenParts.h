#pragma once

#include <string>
#include <string_view>

#include "engine/render/Label.h"
#include "ui/DefaultBubbleMenuItem.h"

// What the small screens around the game are put together from.

constexpr const char* kScriptFont = "Monotype Corsiva.ttf";
constexpr const char* kRoundedFont = "Arial Rounded MT Bold.ttf";

constexpr engine::Point kAnchorTop{0.5f, 1};
constexpr engine::Point kAnchorBottom{0.5f, 0};
constexpr engine::Point kAnchorLeft{0, 0.5f};
constexpr engine::Point kAnchorRight{1, 0.5f};

float GetPlayWidth();
/// The x that lies this share of the way across the play width.
float GetPlayX(float share);
/// The ball width of the last play screen; before there has been one, what it will be.
float GetLayoutUnit();
/// The screen's height, for sizing texts and buttons: no more than that of a 9:16 screen, or they would outgrow the
/// width.
float GetSizingHeight();
/// The width of the buttons with which the rating and update screens are answered.
float GetAnswerButtonWidth();

inline engine::Size GetScaledSize(const engine::Node& node) {
    return node.getBoundingBox().size;
}
/// What the button's picture shows, in the button's parent's coordinates: a button may take touches in clear margins
/// around it.
engine::Rect GetShownBox(const engine::MenuItem& button);
/// Scales the node down, if need be, until it fits.
void ShrinkToFit(engine::Node& node, engine::Size room);
/// Scales a line of text down, if need be, until it fits, but to no less than `smallestScale`, and then cuts what still
/// does not fit: at its end what is too wide, and above and below it what its marks draw past the room, in which the
/// line is centred.
void FitLine(engine::Label& label, engine::Size room, float smallestScale);

template <class T>
T* AddAt(engine::Node& parent, T* child, engine::Point anchor, engine::Point position) {
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    parent.addChild(child);
    return child;
}

void AddBackground(engine::Node& screen);
/// The background, dimmed so that text can stand on it.
void AddVeiledBackground(engine::Node& screen);
/// Across the play width, against the top of the window.
engine::Sprite* AddTitle(engine::Node& screen, std::string_view file);

engine::Sprite* CreatePicture(std::string_view file, float width);
engine::Label* CreateText(std::string_view text, std::string_view font, float size, engine::Rgb color);
/// A still button, anchored at its centre.
DefaultBubbleMenuItem* CreateButton(std::string name, std::string_view file, float width, engine::Point position,
                                    engine::MenuItem::Callback callback);
