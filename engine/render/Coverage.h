#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// Remembers where a picture has anything to show, so that no time is spent on drawing its clear parts.
class Coverage {
public:
    /// Of a picture that may have anything anywhere.
    Coverage() = default;
    explicit Coverage(const Image& image);

    bool isOpaque() const { return m_isOpaque; }

    /// The part of a region that is worth drawing; nothing when all of it is clear. Both are in texture coordinates.
    std::optional<Rect> trim(const Rect& region);

private:
    std::optional<Rect> scan(const Rect& region) const;

    bool m_isOpaque = false;
    Size m_size;
    int m_columns = 0;
    int m_rows = 0;
    /// A mark for each small square of pixels, row by row. Empty when there is nothing to trim.
    std::string m_tiles;
    std::map<std::array<float, 4>, std::optional<Rect>> m_trimmed;
};

}  // namespace engine
