#pragma once

#include <string>
#include <string_view>

#include "engine/core/TextLimits.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;

/// UTF-8 text in a TrueType font and the node's colour, anchored at its centre. Lines break at '\n', which ends a
/// paragraph, and at U+2028 LINE SEPARATOR, which wrapping puts within one, and are centred. The content size is the
/// text's box, its lines in the font's own metrics, and is proportional to the font size; marks stacked high are drawn
/// beyond it. Text in any script is drawn, in fallback faces where the font lacks it, and emoji keep their colours.
/// The text is painted at the size at which it is shown.
class Label : public Node {
public:
    /// The asset fonts.json says which file stands for a font name.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize);

    Label(std::string_view text, std::string_view fontName, float fontSize);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

    /// Whether a line in the label's font and size is no wider than `width`, in the label's own points: the measure by
    /// which `limitText` wraps a text to the room that the label has. The measure looks at the label's font, which
    /// lives as long as the program.
    LineFits fitsWithin(float width) const;
    /// Ends each line that is wider than `width`, in the label's own points, with an ellipsis, keeping as many of its
    /// clusters as can stand before it: a letter stays with its marks, and a ligature, a syllable or an emoji sequence
    /// stays whole. A line that fits stays as it is.
    void cutToWidth(float width);
    /// Cuts off what the glyphs draw more than `points` above or below the content box, in the label's own points, as
    /// marks stacked high may: a label in a row stays within it. Nothing is cut off at first.
    void setInkMargin(float points);
    void setInkMargins(float above, float below);
    /// How far the glyphs reach above and below the content box, in the label's own points.
    float getInkAbove() const { return m_inkAbove; }
    float getInkBelow() const { return m_inkBelow; }

    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    void layOut();
    /// Whether the texture painted at `paintedSize` pixels to the em is still fit to show the text at `shownSize`.
    static bool suits(int paintedSize, float shownSize);

    Font* m_font;
    std::string m_text;
    float m_fontSize;
    /// How far the glyphs reach past the content box, in points.
    float m_inkAbove = 0;
    float m_inkBelow = 0;
    float m_inkMarginAbove;
    float m_inkMarginBelow;
    RefPtr<Texture> m_texture;
    /// The pixels to the em at which the texture was painted, and how far its picture reaches past the content box.
    int m_paintedSize = 0;
    float m_paintedAbove = 0;
    float m_paintedBelow = 0;
    Rgb m_textureInk = kWhite;
    bool m_inColour = false;
};

}  // namespace engine
