#pragma once

#include <string>
#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/ui/MenuItem.h"

/// The menu item of every screen: it breathes while it waits, bounces when pressed and clicks when released. It never
/// shows its selected picture.
class DefaultBubbleMenuItem : public engine::MenuItem {
public:
    /// The two character-map labels of an item with a text; the front one is drawn over the back one.
    static constexpr int kBackTextTag = 90100;
    static constexpr int kFrontTextTag = 90101;

    /// A text in two character maps whose first character is "0".
    struct CharMapText {
        std::string backCharMap;
        std::string frontCharMap;
        std::string text;
        engine::Size charSize;
    };

    static DefaultBubbleMenuItem* menuWithSprites(engine::Sprite* normal, engine::Sprite* selected, float scaleX,
                                                  float scaleY, Callback callback);
    /// The usual item of a panel: one sprite for both pictures, one scale, no breathing, and a name to be found by.
    static DefaultBubbleMenuItem* CreateStill(std::string name, engine::Sprite* picture, float scale,
                                              Callback callback);
    static DefaultBubbleMenuItem* menuWithFileImageFrames(engine::SpriteFrame* normal, engine::SpriteFrame* selected,
                                                          float scaleX, float scaleY, Callback callback);
    /// Each picture is a base frame with another centred on it.
    static DefaultBubbleMenuItem* menuWithFileDoubleImageFrames(engine::SpriteFrame* normalBase,
                                                                engine::SpriteFrame* normalTop,
                                                                engine::SpriteFrame* selectedBase,
                                                                engine::SpriteFrame* selectedTop, float scaleX,
                                                                float scaleY, Callback callback);
    /// A third of the screen wide.
    static DefaultBubbleMenuItem* menuWithFileImageNames(std::string_view fileName, Callback callback);
    /// A standard button with a caption, and an icon unless `iconFile` is empty. It does not breathe.
    static DefaultBubbleMenuItem* menuWithText(const std::string& text, std::string_view iconFile, float iconScaleX,
                                               float iconScaleY, Callback callback);
    /// The text is centred.
    static DefaultBubbleMenuItem* menuWithFileImageFramesWithText(engine::SpriteFrame* normal,
                                                                  engine::SpriteFrame* selected, float scaleX,
                                                                  float scaleY, Callback callback,
                                                                  const CharMapText& text);
    /// The text stands a little left of the centre, and keeps the character maps' own colours.
    static DefaultBubbleMenuItem* menuWithFileImageFramesWithText(engine::SpriteFrame* normal,
                                                                  engine::SpriteFrame* selected, float scaleX,
                                                                  float scaleY, Callback callback,
                                                                  const CharMapText& text, engine::Rgb color);

    /// Swaps the pictures. The item then breathes again, and is anchored at its top centre.
    void changeImageFrames(engine::SpriteFrame* normal, engine::SpriteFrame* selected, float scaleX, float scaleY);
    /// Stops every action of the item, its breathing among them.
    void StopDancing() { stopAllActions(); }

    /// Scales the item and makes that the scale which it returns to after a press.
    void SetRestingScale(float scaleX, float scaleY);
    void SetRestingScale(float scale) { SetRestingScale(scale, scale); }
    float Getm_fOrigscale_x() const { return m_fOrigscale_x; }
    void Setm_fOrigscale_x(float scale) { m_fOrigscale_x = scale; }
    float Getm_fOrigscale_y() const { return m_fOrigscale_y; }
    void Setm_fOrigscale_y(float scale) { m_fOrigscale_y = scale; }

    /// Null unless the item was made by menuWithText().
    engine::Sprite* Getl_pIcon() const { return l_pIcon; }
    engine::Node* Getlabel() const { return label; }

    void selected() override;
    void unselected() override;

private:
    /// An item without pictures, for one of the initialisers below to finish.
    static DefaultBubbleMenuItem* Make(Callback callback);
    void initWithSprites(engine::Sprite* normal, engine::Sprite* selected, float scaleX, float scaleY);
    void initWithFileImageFrames(engine::SpriteFrame* normal, engine::SpriteFrame* selected, float scaleX,
                                 float scaleY);
    void initWithFileImageNames(std::string_view fileName);
    void initWithText(const std::string& text, float scaleX, float scaleY, engine::Sprite* icon, float iconScaleX,
                      float iconScaleY);
    /// `textX` is a share of the item's width.
    void initWithFileImageFramesWithText(engine::SpriteFrame* normal, engine::SpriteFrame* selected, float scaleX,
                                         float scaleY, const CharMapText& text, float textX);

    float m_fOrigscale_x = 1;
    float m_fOrigscale_y = 1;
    engine::Sprite* l_pIcon = nullptr;
    engine::Node* label = nullptr;
};
