#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/TextLimits.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

/// A label is painted at the size at which it is shown. One that grows past it, as an action may enlarge it, is painted
/// again with room to grow this much more, so that it is not painted at every frame of the action; and one that is
/// shown much smaller, as after the action, is painted again too.
constexpr float kRoomToGrow = 2;
constexpr float kMostUndersampling = 4;

/// The line as it is when it fits the width, or else ended with an ellipsis after as many of its clusters as can stand
/// before it: a letter stays with its marks, and a ligature, a syllable or an emoji sequence stays whole. It is
/// measured with the `end` that follows it, as a soft hyphen that ends a line which wrapping broke is drawn.
std::string cutLine(Font& font, std::string_view line, std::string_view end, float fontSize, float width) {
    if (font.measure(std::string(line) + std::string(end), fontSize).width <= width) return std::string(line);

    const std::vector<std::size_t> starts = font.findClusterStarts(line);
    const auto cutAfter = [&](std::size_t characters) {
        std::string kept(line.substr(0, starts[characters]));
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        return endWithEllipsis(kept);
    };
    const auto fits = [&](std::size_t characters) {
        return font.measure(cutAfter(characters), fontSize).width <= width;
    };

    // The whole line does not fit, and so neither does it with an ellipsis; the ellipsis alone is the least it shows.
    std::size_t fitting = 0, tooMany = starts.size();
    while (tooMany - fitting > 1) {
        const std::size_t middle = (fitting + tooMany) / 2;
        (fits(middle) ? fitting : tooMany) = middle;
    }
    return cutAfter(fitting);
}

}  // namespace

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return makeAutoreleased<Label>(text, fontName, fontSize);
}

Label::Label(std::string_view text, std::string_view fontName, float fontSize)
    : m_font(Font::named(fontName)),
      m_text(text),
      m_fontSize(fontSize),
      m_inkMarginAbove(std::numeric_limits<float>::infinity()),
      m_inkMarginBelow(std::numeric_limits<float>::infinity()) {
    setAnchorPoint(kAnchorCentre);
    layOut();
}

void Label::setString(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    layOut();
}

LineFits Label::fitsWithin(float width) const {
    if (!m_font) return {};
    return m_font->fitsWithin(width, m_fontSize);
}

void Label::cutToWidth(float width) {
    if (!m_font || m_text.empty() || m_font->measure(m_text, m_fontSize).width <= width) return;

    std::string cut;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min({m_text.find('\n', start), m_text.find(kLineSeparator, start), m_text.size()});
        const std::size_t separator = end == m_text.size() ? 0 : m_text[end] == '\n' ? 1 : kLineSeparator.size();
        const std::string_view text(m_text);
        cut += cutLine(*m_font, text.substr(start, end - start), text.substr(end, separator), m_fontSize, width);
        if (end == m_text.size()) break;
        cut += m_text.substr(end, separator);
        start = end + separator;
    }
    setString(cut);
}

void Label::setFontSize(float fontSize) {
    m_fontSize = fontSize;
    layOut();
}

void Label::setInkMargin(float points) {
    setInkMargins(points, points);
}

void Label::setInkMargins(float above, float below) {
    m_inkMarginAbove = std::max(above, 0.0f);
    m_inkMarginBelow = std::max(below, 0.0f);
}

void Label::layOut() {
    m_texture.reset();
    if (!m_font) return;
    const TextExtent extent = m_font->measureExtent(m_text, m_fontSize);
    setContentSize(extent.box);
    m_inkAbove = extent.above;
    m_inkBelow = extent.below;
    m_inColour = m_font->hasColourGlyphs(m_text);
}

bool Label::suits(int paintedSize, float shownSize) {
    return paintedSize >= shownSize && paintedSize <= kMostUndersampling * std::max(shownSize, 1.0f);
}

void Label::draw(Canvas& canvas, const DrawState& state) {
    if (!m_font || m_text.empty()) return;
    const float scale = std::max(std::hypot(state.transform.xAxis.x, state.transform.xAxis.y),
                                 std::hypot(state.transform.yAxis.x, state.transform.yAxis.y));
    const float shownSize = m_fontSize * scale * canvas.getPixelsPerPoint();
    if (!(shownSize > 0) || !std::isfinite(shownSize)) return;

    // Glyphs in colour would be darkened by the tint, so text that has them is painted in the label's colour.
    const Rgb ink = m_inColour ? getColor() : kWhite;
    if (!m_texture || !suits(m_paintedSize, shownSize) || m_textureInk != ink) {
        const bool grows = m_texture && m_paintedSize < shownSize;
        m_textureInk = ink;
        m_paintedSize = static_cast<int>(std::ceil(shownSize * (grows ? kRoomToGrow : 1)));
        // The texture covers what the glyphs draw past the box too, as the measures found it.
        m_paintedAbove = m_inkAbove;
        m_paintedBelow = m_inkBelow;
        const Size size = getContentSize();
        m_texture = make<Texture>(
            Size(size.width, size.height + m_inkAbove + m_inkBelow),
            [font = m_font, text = m_text, paintedSize = m_paintedSize, ink, largest = canvas.getLargestTextureSide()] {
                return font->paint(text, paintedSize, largest, ink);
            });
    }

    // What reaches past the margin is left out, of the picture as of the quad.
    const Size box = getContentSize();
    const float above = std::min(m_paintedAbove, m_inkMarginAbove);
    const float below = std::min(m_paintedBelow, m_inkMarginBelow);
    const float whole = box.height + m_paintedAbove + m_paintedBelow;
    if (!(whole > 0)) return;
    const Rect area(0, -below, box.width, box.height + above + below);
    const Rect picture(0, (m_paintedAbove - above) / whole, 1, (box.height + above + below) / whole);
    const Rgba tint = state.tint(m_inColour ? kWhite : getColor());
    canvas.drawQuad(m_texture, Blend::Alpha, makeQuad(state.transform, area, tint, picture));
}

}  // namespace engine
