/*
 * Finds the part of a texture region that holds visible pixels, so that clear borders need not be
 * drawn. The constructor marks each small tile with a pixel that is not fully clear; trim() then
 * shrinks a region to its marked tiles plus a margin, and remembers the answer by the region's
 * edges. A fully opaque image keeps no tiles, and its regions come back whole.
 */
#include "engine/render/Coverage.h"

#include <algorithm>

namespace engine {
namespace {

/// No wider than the clear space between the frames of a sheet, so that no tile belongs to two.
constexpr int kTileSide = 2;
/// Filtering spreads a picture into the clear pixels around it.
constexpr int kMarginTiles = 2;

constexpr char kClear = ' ';
constexpr char kCovered = '#';

/// The tiles that the pixels from `from` to `to` touch, as the first and the one after the last.
std::pair<int, int> tilesBetween(float from, float to, int tileCount) {
    const auto clamp = [tileCount](float tile) { return static_cast<int>(std::clamp<float>(tile, 0, tileCount)); };
    // Rounding to whole pixels first removes the float error of texture coordinates: 3.9999 to
    // 8.0001 becomes 4 to 8 and gives tiles 2 up to 4, where the raw values would give 1 up to 5.
    return {clamp(std::floor(std::round(from) / kTileSide)), clamp(std::ceil(std::round(to) / kTileSide))};
}

}  // namespace

// Tile counts are rounded up: 5 pixels across make 3 tiles, the last one half used.
Coverage::Coverage(const Image& image)
    : m_isOpaque(std::ranges::all_of(image.pixels(), [](Rgba pixel) { return pixel.a == kOpaque; })),
      m_size(image.getSize()),
      m_columns((image.getWidth() + kTileSide - 1) / kTileSide),
      m_rows((image.getHeight() + kTileSide - 1) / kTileSide) {
    if (m_isOpaque) return;

    m_tiles.assign(static_cast<std::size_t>(m_columns) * m_rows, kClear);
    const int width = image.getWidth();
    for (int y = 0; y < image.getHeight(); ++y) {
        const Rgba* pixels = image.row(y).data();
        char* tiles = &m_tiles[static_cast<std::size_t>(y / kTileSide) * m_columns];
        for (int x = 0; x < width; ++x) {
            if (pixels[x].a != kTransparent) tiles[x / kTileSide] = kCovered;
        }
    }
}

std::optional<Rect> Coverage::trim(const Rect& region) {
    if (m_tiles.empty() || region.size.width <= 0 || region.size.height <= 0) return region;

    const auto [entry, isNew] = m_trimmed.try_emplace({region.left(), region.bottom(), region.right(), region.top()});
    // An empty result is a valid answer for a wholly clear region, so `isNew` and not the value
    // tells whether to scan.
    if (isNew) entry->second = scan(region);
    return entry->second;
}

std::optional<Rect> Coverage::scan(const Rect& region) const {
    const auto [firstColumn, endColumn] =
        tilesBetween(region.left() * m_size.width, region.right() * m_size.width, m_columns);
    const auto [firstRow, endRow] = tilesBetween(region.bottom() * m_size.height, region.top() * m_size.height, m_rows);

    // The bounds start inside out, so finding no covered tile leaves `left` at or beyond `right`.
    int left = endColumn, right = firstColumn, top = endRow, bottom = firstRow;
    for (int row = firstRow; row < endRow; ++row) {
        const auto tiles = std::string_view(m_tiles).substr(row * m_columns + firstColumn, endColumn - firstColumn);
        const std::size_t first = tiles.find(kCovered);
        if (first == std::string_view::npos) continue;

        left = std::min(left, firstColumn + static_cast<int>(first));
        right = std::max(right, firstColumn + static_cast<int>(tiles.rfind(kCovered)) + 1);
        top = std::min(top, row);
        bottom = row + 1;
    }
    if (left >= right) return std::nullopt;

    const auto cornerOf = [this](int column, int row) {
        return Point(static_cast<float>(column * kTileSide) / m_size.width,
                     static_cast<float>(row * kTileSide) / m_size.height);
    };
    const Point from = cornerOf(left - kMarginTiles, top - kMarginTiles);
    const Point span = cornerOf(right + kMarginTiles, bottom + kMarginTiles) - from;
    // The margin may reach past the region, even below zero; the intersection cuts it back so that
    // no neighbouring frame shows.
    return region.intersection({from, {span.x, span.y}});
}

}  // namespace engine
