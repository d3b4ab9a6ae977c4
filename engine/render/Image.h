#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

struct SDL_Surface;

namespace engine {

/// A picture in memory. Rows count from the top, and the colours are not multiplied by the opacity.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    /// The picture in the bytes of a PNG, JPEG or TIFF file, each decoded by its format's own decoder alone, with no
    /// limit on its size; nothing, and no log line, when they are not one. Pictures from outside go through a
    /// PictureDecoder, whose header can be checked before the pixels are decoded.
    static std::optional<Image> decode(std::string_view bytes);
    /// An asset's picture; nothing, after an error, when the file is missing or malformed.
    static std::optional<Image> load(std::string_view file);

    /// Copies a surface's pixels and frees it; nothing for null.
    static std::optional<Image> takeSurface(SDL_Surface* surface);

    /// False, after a warning, when the file cannot be written.
    bool savePng(const std::filesystem::path& path) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Size getSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    Rgba at(int x, int y) const { return row(y)[x]; }
    std::span<Rgba> row(int y) { return std::span(m_pixels).subspan(offsetOf(y), m_width); }
    std::span<const Rgba> row(int y) const { return std::span(m_pixels).subspan(offsetOf(y), m_width); }
    std::span<Rgba> pixels() { return m_pixels; }
    std::span<const Rgba> pixels() const { return m_pixels; }

    /// The smallest rectangle within `region` that holds each of its pixels that is not wholly clear, both measured in
    /// pixels from the top left corner; nothing when all of the region is clear.
    std::optional<Rect> findShownPart(const Rect& region) const;

    /// Copies another picture over this one, leaving out what does not fit.
    void paste(const Image& other, int left, int top);
    void flipVertically();
    /// Scales the picture down, keeping its shape, until neither side has more than `mostSide` pixels. Each new pixel
    /// is the average of the area that it covers, weighted by opacity, so that fine detail blends rather than
    /// flickers and clear pixels darken no edge. A picture that fits already stays as it is.
    void shrinkToFit(int mostSide);
    /// The picture resampled to another size, each new pixel weighted by opacity as `shrinkToFit` weighs them; an
    /// enlarged one blends its nearest pixels.
    Image resized(int width, int height) const;

private:
    std::size_t offsetOf(int y) const { return static_cast<std::size_t>(y) * m_width; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

}  // namespace engine
