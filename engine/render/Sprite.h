#pragma once

#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows a rectangle of a texture, stretched to its content size and anchored at its centre.
///
/// The `create` functions never give null: a picture that cannot be had is an error in the log, and the sprite is
/// empty. The `init` functions, for derived classes, give false in that case.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(std::string_view file);
    static Sprite* create(std::string_view file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(std::string_view name);

    Sprite() { setAnchorPoint(kAnchorCentre); }

    bool initWithFile(std::string_view file);
    bool initWithFile(std::string_view file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(std::string_view name);

    /// Shows the frame and takes its size. Null leaves the sprite as it is.
    void setSpriteFrame(SpriteFrame* frame);
    bool isShowing(const SpriteFrame* frame) const;

    /// Swaps the picture and keeps the rectangle and the size: a sprite that showed a whole texture shows the whole of
    /// the new one, stretched. An empty sprite takes the size of the texture. Null leaves the sprite as it is.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }

    /// Measured from the texture's top left corner. The sprite takes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    /// The part of the content in which the picture shows anything, without its clear margins; all of the content when
    /// the picture shows nothing or cannot be had. It paints the picture afresh, and so suits laying out, not a frame.
    Rect findShownRect() const;

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    /// Tells the texture how large it is shown, so that one that can be sharper is made so.
    void tellShownPixels(const Canvas& canvas, const DrawState& state);

    RefPtr<Texture> m_texture;
    Rect m_textureRect;
    Rect m_texCoords;
};

}  // namespace engine
