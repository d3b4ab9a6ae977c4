#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

namespace engine {

/// Measures and paints text in one TrueType file, at any size, and what that file lacks in the first of the pack's
/// fallback faces that has it, so that text in any script can be read. Lines break at '\n' and are centred; each is
/// shaped and ordered as its scripts are written. What a text is measured as is what it is painted as.
class Font {
public:
    /// The font that the asset fonts.json gives for a name, opened once and kept, with the fallbacks that it lists.
    /// Null, after an error, when it cannot be opened.
    static Font* named(std::string_view name);

    /// `fallbacks` outlive the font.
    Font(const std::filesystem::path& path, std::vector<FontFace*> fallbacks);

    Size measure(std::string_view text, float fontSize);
    /// The text in `ink` on a clear ground, at a smaller size where it would otherwise be wider or higher than
    /// `largestSide`. Glyphs in colour, such as emoji, keep their own.
    Image paint(std::string_view text, int fontSize, int largestSide, Rgb ink = kWhite);

    /// Whether some of the text is drawn in glyphs that have colours of their own.
    bool hasColourGlyphs(std::string_view text);
    /// Where a line may be cut, as `findClusterStarts` gives it.
    std::vector<std::size_t> findClusterStarts(std::string_view line);
    /// The runs of a line, in the order in which they are drawn from the left.
    std::vector<LaidOutRun> layOut(std::string_view line);

private:
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;
    };

    LineMetrics measureLines(const std::vector<std::vector<LaidOutRun>>& lines, float size);

    /// A face of its own, which stays where it is when the font moves.
    std::unique_ptr<FontFace> m_face;
    /// The own face first.
    std::vector<FontFace*> m_faces;
};

}  // namespace engine
