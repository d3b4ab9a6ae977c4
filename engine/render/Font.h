#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextLimits.h"
#include "engine/platform/Json.h"
#include "engine/render/FontFace.h"
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

namespace engine {

/// Where a text lies: its box, in which its lines stand in the own face's metrics, and how far its glyphs reach above
/// and below the box, as marks stacked high do.
struct TextExtent {
    Size box;
    float above = 0;
    float below = 0;
};

/// Measures and paints text in one TrueType file, at any size, and what that file lacks in the first of the pack's
/// fallback faces that has it, so that text in any script can be read. Paragraphs end at '\n', and lines within them at
/// U+2028 LINE SEPARATOR; the lines are centred, and each is shaped and ordered as its scripts are written, in the
/// direction of its paragraph. What a text is measured as is what it is painted as.
class Font {
public:
    /// The font that the asset fonts.json gives for a name, as `FontLibrary::find` finds it.
    static Font* named(std::string_view name);

    /// `fallbacks` outlive the font.
    Font(const std::filesystem::path& path, std::vector<FontFace*> fallbacks);

    /// The text's box.
    Size measure(std::string_view text, float fontSize);
    /// Whether a line at the size is no wider than `width`: the measure by which `limitText` wraps a text to a room.
    /// The measure looks at the font, which must outlive it.
    LineFits fitsWithin(float width, float fontSize);
    TextExtent measureExtent(std::string_view text, float fontSize);
    /// All that the text draws, its box and what reaches past it as `measureExtent` finds, in `ink` on a clear ground,
    /// at a smaller size where it would otherwise be wider or higher than `largestSide`, which the measures find before
    /// it is painted. Glyphs in colour, such as emoji, keep their own.
    Image paint(std::string_view text, int fontSize, int largestSide, Rgb ink = kWhite);

    /// Whether some of the text is drawn in glyphs that have colours of their own.
    bool hasColourGlyphs(std::string_view text);
    /// Where a line may be cut, as `findClusterStarts` gives it.
    std::vector<std::size_t> findClusterStarts(std::string_view line);
    /// The runs of a line, in the order in which they are drawn from the left.
    std::vector<LaidOutRun> layOut(std::string_view line);
    /// The runs of each line of a text, whose paragraphs end at '\n' and whose lines within a paragraph end at
    /// U+2028 LINE SEPARATOR.
    std::vector<std::vector<LaidOutRun>> layOutText(std::string_view text);

private:
    friend class FontLibrary;

    struct LineMetrics {
        /// Of each line, from the top of the box.
        std::vector<float> baselines;
        /// Of the box.
        float height = 0;
        /// How far the glyphs reach past the box.
        float above = 0;
        float below = 0;
    };

    LineMetrics measureLines(const std::vector<std::vector<LaidOutRun>>& lines, float size);
    float measureWidth(const std::vector<std::vector<LaidOutRun>>& lines, float size);

    /// A face of its own, which stays where it is when the font moves.
    std::unique_ptr<FontFace> m_face;
    /// The own face first.
    std::vector<FontFace*> m_faces;
};

/// The fonts of a table written as the asset fonts.json is: the file for each name, any other name's file, and the
/// fallbacks that every font shares. Each file is opened once, when a font or a text first needs it; one that cannot
/// be is told once, and is not tried again.
class FontLibrary {
public:
    /// With the asset fonts.json, read when a font is first asked for.
    FontLibrary() = default;
    explicit FontLibrary(Json table);

    /// The font for a name, opened once and kept. Null, after an error the first time, when it cannot be opened.
    Font* find(std::string_view name);

private:
    void list(Json table);

    bool m_listed = false;
    Json m_table;
    std::vector<std::unique_ptr<FontFace>> m_fallbacks;
    /// Null for a file that cannot be opened.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> m_fontsByFile;
};

}  // namespace engine
