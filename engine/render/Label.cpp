#include "engine/render/Label.h"

#include <vector>

#include "engine/core/TextLimits.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

/// Text is painted at twice the size at which it is shown, so that it is as sharp between pixels, turned or a little
/// enlarged as it is on the grid.
constexpr float kOversampling = 2;

}  // namespace

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return makeAutoreleased<Label>(text, fontName, fontSize);
}

Label::Label(std::string_view text, std::string_view fontName, float fontSize)
    : m_font(Font::named(fontName)), m_text(text), m_fontSize(fontSize) {
    setAnchorPoint(kAnchorCentre);
    layOut();
}

void Label::setString(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    layOut();
}

void Label::cutToWidth(float width) {
    if (!m_font || m_text.empty() || m_font->measure(m_text, m_fontSize).width <= width) return;

    // Where each cluster begins: the text is cut before one of them, never inside a letter with its marks, a
    // ligature, a syllable or an emoji sequence.
    const std::vector<std::size_t> starts = m_font->findClusterStarts(m_text);
    const auto cutAfter = [&](std::size_t characters) {
        std::string kept = m_text.substr(0, starts[characters]);
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        return kept + std::string(kEllipsis);
    };
    const auto fits = [&](std::size_t characters) {
        return m_font->measure(cutAfter(characters), m_fontSize).width <= width;
    };

    // The whole line does not fit, and so neither does it with an ellipsis; the ellipsis alone is the least it shows.
    std::size_t fitting = 0, tooMany = starts.size();
    while (tooMany - fitting > 1) {
        const std::size_t middle = (fitting + tooMany) / 2;
        (fits(middle) ? fitting : tooMany) = middle;
    }
    setString(cutAfter(fitting));
}

void Label::setFontSize(float fontSize) {
    m_fontSize = fontSize;
    layOut();
}

void Label::layOut() {
    m_texture.reset();
    if (!m_font) return;
    setContentSize(m_font->measure(m_text, m_fontSize));
    m_inColour = m_font->hasColourGlyphs(m_text);
}

void Label::draw(Canvas& canvas, const DrawState& state) {
    if (!m_font || m_text.empty()) return;

    // Glyphs in colour would be darkened by the tint, so text that has them is painted in the label's colour.
    const Rgb ink = m_inColour ? getColor() : kWhite;
    if (!m_texture || m_textureDensity != canvas.getPixelsPerPoint() || m_textureInk != ink) {
        m_textureDensity = canvas.getPixelsPerPoint();
        m_textureInk = ink;
        const int paintedSize = static_cast<int>(std::lround(m_fontSize * m_textureDensity * kOversampling));
        m_texture = make<Texture>(getContentSize(), [font = m_font, text = m_text, paintedSize, ink,
                                                     largest = canvas.getLargestTextureSide()] {
            return font->paint(text, paintedSize, largest, ink);
        });
    }
    const Rgba tint = state.tint(m_inColour ? kWhite : getColor());
    canvas.drawQuad(m_texture, Blend::Alpha, makeQuad(state.transform, m_texture->getRect(), tint));
}

}  // namespace engine
