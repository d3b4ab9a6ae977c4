#pragma once

#include <cstdint>

namespace engine {

constexpr std::uint8_t kTransparent = 0;
constexpr std::uint8_t kOpaque = 255;

/// A colour as three bytes.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

/// A colour with its opacity, as four bytes. The channels are not multiplied by the opacity.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba withOpacity(Rgb color, std::uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

}  // namespace engine
