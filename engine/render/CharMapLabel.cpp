/*
 * Draws a string as a row of equal cells cut from one picture, with a quad for each character
 * found there. The constructor drops a picture that cannot hold a single cell, so draw() may
 * divide by the cell size once it has a texture. Each byte of the text takes up one cell of width.
 */
#include "engine/render/CharMapLabel.h"

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(std::string_view text, std::string_view file, Size cellSize, char firstChar) {
    return makeAutoreleased<CharMapLabel>(text, file, cellSize, firstChar);
}

CharMapLabel::CharMapLabel(std::string_view text, std::string_view file, Size cellSize, char firstChar)
    : m_texture(TextureCache::instance().addImage(file)), m_cellSize(cellSize), m_firstChar(firstChar) {
    const bool hasCells = m_texture && cellSize.width > 0 && cellSize.height > 0 &&
                          m_texture->getRect().contains({cellSize.width, cellSize.height});
    if (m_texture && !hasCells) {
        logError("{}: has no cell of {} x {}", escapeForLog(file), cellSize.width, cellSize.height);
        m_texture.reset();
    }
    setAnchorPoint(kAnchorCentre);
    setString(text);
}

void CharMapLabel::setString(std::string_view text) {
    m_text = text;
    setContentSize({m_cellSize.width * static_cast<float>(text.size()), m_cellSize.height});
}

void CharMapLabel::draw(Canvas& canvas, const DrawState& state) {
    if (!m_texture) return;

    // Rounded down, so a partial cell at the picture's edge is not used.
    const int columns = static_cast<int>(m_texture->getContentSize().width / m_cellSize.width);
    const int rows = static_cast<int>(m_texture->getContentSize().height / m_cellSize.height);
    Rect area({}, m_cellSize);
    for (const char c : m_text) {
        // With ten columns, two rows and '0' as the first character, 'A' is cell 17: column 7 of
        // the second row.
        if (const int cell = c - m_firstChar; cell >= 0 && cell < columns * rows) {
            const Point corner(static_cast<float>(cell % columns) * m_cellSize.width,
                               static_cast<float>(cell / columns) * m_cellSize.height);
            canvas.drawQuad(
                m_texture, Blend::Alpha,
                makeQuad(state.transform, area, state.tint(getColor()), m_texture->toTexCoords({corner, m_cellSize})));
        }
        // Moves on even when nothing was drawn, which leaves the gap and matches the width set by
        // setString().
        area.origin.x += m_cellSize.width;
    }
}

}  // namespace engine
