/*
 * Turns picture files and SDL surfaces into rows of RGBA pixels, then searches, pastes, flips,
 * resamples or saves them. Loading reads an asset's bytes and decodes them: TIFF goes through
 * SDL_image and a surface, other bytes through a PictureDecoder. Resampling first lists, for each
 * side, which old pixels make up each new one, then blends rows and after them columns, with
 * colours weighted by opacity.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A null surface may be owned too: the pointer then frees nothing and tests false, so callers
// check for failure afterwards.
Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

// A channel of 64 at opacity 128 becomes 64 * 255 / 128 = 127. Clear pixels are skipped because
// their opacity cannot divide, and the cap stops a channel greater than its opacity from wrapping
// round in 8 bits.
void divideByOpacity(Image& image) {
    for (Rgba& pixel : image.pixels()) {
        if (pixel.a == kTransparent) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<std::uint8_t>(std::min<int>(*channel * kOpaque / pixel.a, kOpaque));
        }
    }
}

// Tests the signatures of both byte orders. The literals need their sv suffix: as plain C strings
// they would end at the zero byte, and the second would match on "MM" alone.
bool isTiff(std::string_view bytes) {
    using namespace std::string_view_literals;
    return bytes.starts_with("II*\0"sv) || bytes.starts_with("MM\0*"sv);
}

/// A TIFF file, such as a particle file embeds, with its own decoder alone.
std::optional<Image> decodeTiff(std::string_view bytes) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The loader leaves the stream open, so it is closed separately below. The stream reads
    // `bytes` in place, without a copy.
    std::optional<Image> image = Image::takeSurface(IMG_LoadTIF_RW(file));
    SDL_RWclose(file);
    // The TIFF decoder hands over colours that are multiplied by their opacity, which would darken soft edges.
    if (image) divideByOpacity(*image);
    return image;
}

/// The pixels of a side that make up one pixel of the side resampled, from the first, each with its weight. Shrinking,
/// a new pixel is the average of the old ones that it covers, each by the share that it covers; enlarging, it lies
/// between the two old pixels nearest to its centre, each weighed by how near it is.
struct Coverage {
    int first = 0;
    std::vector<float> shares;
};

// Both sides must be at least 1. From 5 pixels to 2 the step is 2.5: the first new pixel takes 0,
// 1 and half of 2, with shares 0.4, 0.4 and 0.2. From 2 to 4 the step is 0.5: new pixel 1 has its
// centre at 0.25, so it takes 0.75 of pixel 0 and 0.25 of pixel 1.
std::vector<Coverage> coverageOf(int from, int to) {
    const double step = static_cast<double>(from) / to;
    std::vector<Coverage> coverage(to);
    for (int index = 0; index < to; ++index) {
        if (step < 1) {
            const double centre = std::clamp((index + 0.5) * step - 0.5, 0.0, from - 1.0);
            coverage[index].first = std::min(static_cast<int>(centre), from - 1);
            const auto nearer = static_cast<float>(centre - coverage[index].first);
            coverage[index].shares = {1 - nearer};
            // On the last old pixel the clamped centre leaves nothing for a neighbour, and listing
            // one would make the caller read past the side.
            if (coverage[index].first + 1 < from) coverage[index].shares.push_back(nearer);
            continue;
        }
        const double start = index * step;
        // The bound keeps a product that rounds to slightly more than `from` from adding a pixel
        // beyond the end.
        const double end = std::min((index + 1) * step, static_cast<double>(from));
        coverage[index].first = static_cast<int>(start);
        for (int covered = coverage[index].first; covered < end; ++covered) {
            const double share = std::min(end, covered + 1.0) - std::max(start, static_cast<double>(covered));
            coverage[index].shares.push_back(static_cast<float>(share / step));
        }
    }
    return coverage;
}

/// A pixel's colours multiplied by its opacity, and the opacity, as sums of shares of pixels.
using Blend = std::array<float, 4>;

void addTo(Blend& sum, const Blend& part, float share) {
    for (std::size_t channel = 0; channel < sum.size(); ++channel) {
        sum[channel] += part[channel] * share;
    }
}

// Dividing by the summed opacity undoes the weighting: equal parts of opaque red and a clear pixel
// give red 255 at opacity 128, not a darker red. Opacity under a half would round to 0, so it
// gives a clear pixel, which also avoids dividing by zero.
Rgba unblend(const Blend& sum) {
    constexpr float kClear = 0.5f;
    const float opacity = sum[3];
    if (opacity < kClear) return {};
    const auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::clamp<long>(std::lround(value), 0, kOpaque));
    };
    return {channel(sum[0] / opacity), channel(sum[1] / opacity), channel(sum[2] / opacity), channel(opacity)};
}

}  // namespace

// Negative sides count as 0. The pixel count is worked out from both sides, so they must stay
// declared before the pixels.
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
    if (!image) logError("{}: malformed picture", escapeForLog(file));
    return image;
}

std::optional<Image> Image::takeSurface(SDL_Surface* surface) {
    Surface source = own(surface);
    // Owned from the start, the surface is freed on every return. Converting makes a second
    // surface, whose assignment frees the first; a failed conversion leaves null for the check
    // below.
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32) {
        source = own(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!source) return std::nullopt;

    Image image(source->w, source->h);
    const auto* line = static_cast<const char*>(source->pixels);
    // Steps by the pitch, in bytes, since a surface's rows may be padded beyond their pixels.
    for (int y = 0; y < image.m_height; ++y, line += source->pitch) {
        std::copy_n(reinterpret_cast<const Rgba*>(line), image.m_width, image.row(y).data());
    }
    return image;
}

bool Image::savePng(const std::filesystem::path& path) const {
    constexpr int kPixelBytes = sizeof(Rgba);
    // The surface borrows the pixels rather than copying them, so it must not outlive this
    // picture.
    const Surface surface =
        own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(m_pixels.data()), m_width, m_height, 8 * kPixelBytes,
                                               m_width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
    if (surface && IMG_SavePNG(surface.get(), path.c_str()) == 0) return true;

    logWarning("{}: cannot be written: {}", escapeForLog(path.string()), escapeForLog(SDL_GetError()));
    return false;
}

std::optional<Rect> Image::findShownPart(const Rect& region) const {
    // Measured from the top, the rectangle's origin is its upper left corner.
    const auto within = [](float edge, int side) { return std::clamp(static_cast<int>(edge), 0, side); };
    // Rounds outwards, so that pixels partly inside count: x 1.2 with width 2 covers columns 1 to
    // 3, the end column being 4.
    const int firstColumn = within(std::floor(region.origin.x), m_width);
    const int endColumn = within(std::ceil(region.origin.x + region.size.width), m_width);
    const int firstRow = within(std::floor(region.origin.y), m_height);
    const int endRow = within(std::ceil(region.origin.y + region.size.height), m_height);

    // The bounds start inside out, so the first shown pixel sets them all, and finding none leaves
    // `left` no less than `right`.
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

// Replaces pixels, opacity included, without blending. A picture 10 wide pasted at left -3 loses
// its first three columns: `firstX` is 0, `width` is 7, and copying starts from its column 3.
void Image::paste(const Image& other, int left, int top) {
    const int firstX = std::max(left, 0);
    const int width = std::min(left + other.m_width, m_width) - firstX;
    if (width <= 0) return;

    for (int y = std::max(top, 0); y < std::min(top + other.m_height, m_height); ++y) {
        std::copy_n(&other.row(y - top)[firstX - left], width, &row(y)[firstX]);
    }
}

void Image::flipVertically() {
    // Stops at half the height, since going on would swap the rows back; the middle row of an odd
    // height stays put.
    for (int y = 0; y < m_height / 2; ++y) {
        std::ranges::swap_ranges(row(y), row(m_height - 1 - y));
    }
}

void Image::shrinkToFit(int mostSide) {
    const int longer = std::max(m_width, m_height);
    if (mostSide <= 0 || longer <= mostSide) return;

    // The shorter side keeps at least one pixel: 4000 x 10 shrunk to 100 would otherwise round to
    // a height of 0.
    const double scale = static_cast<double>(mostSide) / longer;
    *this = resized(std::max(1, static_cast<int>(std::lround(m_width * scale))),
                    std::max(1, static_cast<int>(std::lround(m_height * scale))));
}

Image Image::resized(int width, int height) const {
    Image resized(std::max(width, 1), std::max(height, 1));
    // An empty picture has no pixels to share out, so the result is wholly clear at the size
    // asked.
    if (m_width == 0 || m_height == 0) return resized;

    const std::vector<Coverage> columns = coverageOf(m_width, resized.m_width);
    const std::vector<Coverage> rows = coverageOf(m_height, resized.m_height);
    // One row of the new picture at a time: the rows that make it up blended into one at the old width first.
    std::vector<Blend> line(m_width);
    for (int y = 0; y < resized.m_height; ++y) {
        std::ranges::fill(line, Blend{});
        for (std::size_t covered = 0; covered < rows[y].shares.size(); ++covered) {
            const std::span<const Rgba> source = row(rows[y].first + static_cast<int>(covered));
            for (int x = 0; x < m_width; ++x) {
                const Rgba pixel = source[x];
                const float opacity = pixel.a;
                // Colours are weighted before any blending, so a clear pixel adds nothing to them,
                // whatever colour it holds.
                addTo(line[x], {pixel.r * opacity, pixel.g * opacity, pixel.b * opacity, opacity},
                      rows[y].shares[covered]);
            }
        }
        const std::span<Rgba> target = resized.row(y);
        for (int x = 0; x < resized.m_width; ++x) {
            Blend sum{};
            for (std::size_t covered = 0; covered < columns[x].shares.size(); ++covered) {
                // Works on the row already blended at the old width, so each old row is weighed
                // once for a new row, not again for each column.
                addTo(sum, line[columns[x].first + covered], columns[x].shares[covered]);
            }
            target[x] = unblend(sum);
        }
    }
    return resized;
}

}  // namespace engine
