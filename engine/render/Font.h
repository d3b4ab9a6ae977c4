#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

/// Measures and paints text in one TrueType file, at any size. Lines break at '\n' and are centred.
class Font {
public:
    /// The font that the asset fonts.json gives for a name, opened once and kept. Null, after an error, when it cannot
    /// be opened.
    static Font* named(std::string_view name);

    explicit Font(const std::filesystem::path& path);

    Size measure(std::string_view text, float fontSize) const;
    /// White text on a clear ground, at a smaller size where it would otherwise be wider or higher than `largestSide`.
    Image paint(std::string_view text, int fontSize, int largestSide);

private:
    using Face = std::unique_ptr<_TTF_Font, void (*)(_TTF_Font*)>;

    static Face open(const std::filesystem::path& path);

    /// Stays at one large size, from which all measures are scaled.
    Face m_ruler;
    Face m_brush;
};

}  // namespace engine
