#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

void divideByOpacity(Image& image) {
    for (Rgba& pixel : image.pixels()) {
        if (pixel.a == kTransparent) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<std::uint8_t>(std::min<int>(*channel * kOpaque / pixel.a, kOpaque));
        }
    }
}

bool isTiff(std::string_view bytes) {
    using namespace std::string_view_literals;
    return bytes.starts_with("II*\0"sv) || bytes.starts_with("MM\0*"sv);
}

/// A TIFF file, such as a particle file embeds, with its own decoder alone.
std::optional<Image> decodeTiff(std::string_view bytes) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::optional<Image> image = Image::takeSurface(IMG_LoadTIF_RW(file));
    SDL_RWclose(file);
    // The TIFF decoder hands over colours that are multiplied by their opacity, which would darken soft edges.
    if (image) divideByOpacity(*image);
    return image;
}

}  // namespace

Image::Image(int width, int height, Rgba fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(offsetOf(m_height), fill) {}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (isTiff(bytes)) return decodeTiff(bytes);
    PictureDecoder decoder(bytes);
    if (!decoder.readHeader()) return std::nullopt;
    return decoder.decode();
}

std::optional<Image> Image::load(std::string_view file) {
    const auto bytes = FileSystem::instance().read(file);
    if (!bytes) return std::nullopt;

    auto image = decode(*bytes);
    if (!image) logError("{}: malformed picture", file);
    return image;
}

std::optional<Image> Image::takeSurface(SDL_Surface* surface) {
    Surface source = own(surface);
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32) {
        source = own(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!source) return std::nullopt;

    Image image(source->w, source->h);
    const auto* line = static_cast<const char*>(source->pixels);
    for (int y = 0; y < image.m_height; ++y, line += source->pitch) {
        std::copy_n(reinterpret_cast<const Rgba*>(line), image.m_width, image.row(y).data());
    }
    return image;
}

bool Image::savePng(const std::filesystem::path& path) const {
    constexpr int kPixelBytes = sizeof(Rgba);
    const Surface surface =
        own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(m_pixels.data()), m_width, m_height, 8 * kPixelBytes,
                                               m_width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
    if (surface && IMG_SavePNG(surface.get(), path.c_str()) == 0) return true;

    logWarning("{}: cannot be written: {}", path.string(), SDL_GetError());
    return false;
}

std::optional<Rect> Image::findShownPart(const Rect& region) const {
    // Measured from the top, the rectangle's origin is its upper left corner.
    const auto within = [](float edge, int side) { return std::clamp(static_cast<int>(edge), 0, side); };
    const int firstColumn = within(std::floor(region.origin.x), m_width);
    const int endColumn = within(std::ceil(region.origin.x + region.size.width), m_width);
    const int firstRow = within(std::floor(region.origin.y), m_height);
    const int endRow = within(std::ceil(region.origin.y + region.size.height), m_height);

    int left = endColumn, right = firstColumn, upper = endRow, lower = firstRow;
    for (int y = firstRow; y < endRow; ++y) {
        const std::span<const Rgba> pixels = row(y);
        for (int x = firstColumn; x < endColumn; ++x) {
            if (pixels[x].a == kTransparent) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            upper = std::min(upper, y);
            lower = y + 1;
        }
    }
    if (left >= right) return std::nullopt;
    return Rect(static_cast<float>(left), static_cast<float>(upper), static_cast<float>(right - left),
                static_cast<float>(lower - upper));
}

void Image::paste(const Image& other, int left, int top) {
    const int firstX = std::max(left, 0);
    const int width = std::min(left + other.m_width, m_width) - firstX;
    if (width <= 0) return;

    for (int y = std::max(top, 0); y < std::min(top + other.m_height, m_height); ++y) {
        std::copy_n(&other.row(y - top)[firstX - left], width, &row(y)[firstX]);
    }
}

void Image::flipVertically() {
    for (int y = 0; y < m_height / 2; ++y) {
        std::ranges::swap_ranges(row(y), row(m_height - 1 - y));
    }
}

}  // namespace engine
