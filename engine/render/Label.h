#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;

/// UTF-8 text in a TrueType font and the node's colour, anchored at its centre. Lines break at '\n' and are centred.
/// The content size is the text's, and is proportional to the font size. Text in any script is drawn, in fallback
/// faces where the font lacks it, and emoji keep their colours.
class Label : public Node {
public:
    /// The asset fonts.json says which file stands for a font name.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize);

    Label(std::string_view text, std::string_view fontName, float fontSize);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

    /// Ends a line that is wider than `width`, in the label's own points, with an ellipsis, keeping as many of its
    /// clusters as can stand before it: a letter stays with its marks, and a ligature, a syllable or an emoji sequence
    /// stays whole. A line that fits stays as it is.
    void cutToWidth(float width);

    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    void layOut();

    Font* m_font;
    std::string m_text;
    float m_fontSize;
    RefPtr<Texture> m_texture;
    /// The canvas's pixels to a point for which the texture was made.
    float m_textureDensity = 0;
    Rgb m_textureInk = kWhite;
    bool m_inColour = false;
};

}  // namespace engine
