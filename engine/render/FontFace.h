#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Image.h"

struct _TTF_Font;
struct hb_blob_t;
struct hb_font_t;

namespace engine {

/// A stretch of a line that one face draws in one script and one direction, as HarfBuzz shapes it.
struct TextRun {
    std::string_view text;
    /// ISO 15924, as HarfBuzz takes it: "Latn", "Arab".
    std::string script;
    bool rightToLeft = false;
};

/// How HarfBuzz shapes a run in a face.
struct RunShape {
    /// Where each cluster begins, in bytes from the start of the run, ascending: a base letter with its marks, a
    /// ligature, a syllable or an emoji sequence, which no cut may fall inside.
    std::vector<std::size_t> clusterStarts;
    /// The glyphs that the face does not have, which it draws as boxes.
    int missingGlyphs = 0;
};

/// How far a run's glyphs reach above and below the baseline, in ems.
struct InkExtent {
    float above = 0;
    float below = 0;
};

struct PaintedRun {
    Image image;
    /// In pixels from the top of the image.
    int baseline = 0;
};

/// One TrueType file that text is drawn in, opened when it is first needed: the game's own face, or one of the
/// fallbacks that draw what it lacks. SDL_ttf draws its runs, shaped by HarfBuzz.
class FontFace {
public:
    /// `characters` lists what the file has, as fontconfig writes a character set ("20-7e a0 3b1-3c9"); when it is
    /// empty the file is asked. A face of fixed bitmaps, such as colour emoji, gives the size in pixels of its em,
    /// at which it draws them and from which they are scaled; a face of outlines gives 0. A face that has no bold
    /// weight can be emboldened, to stand beside bold ones.
    FontFace(std::filesystem::path path, std::string_view characters, int bitmapPixelsPerEm, bool embolden = false);
    ~FontFace();
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;

    /// Opens the file if it has not been; false, after an error the first time, when it cannot be.
    bool open();
    bool has(char32_t character);
    /// Whether its glyphs have colours of their own, which no tint should change.
    bool isInColour() const { return m_bitmapPixelsPerEm > 0; }

    /// Above and below the baseline, at a size in pixels.
    float getAscent(float size);
    float getDescent(float size);
    /// The width of what `paint` draws, at a size in pixels, scaled from a large size so that it is proportional.
    float measure(const TextRun& run, float size);
    /// The run in `ink` on a clear ground, at a size in pixels; the glyphs in colour keep theirs. Its width is the
    /// face's own at that size, which may differ a little from the proportional measure.
    PaintedRun paint(const TextRun& run, int size, Rgb ink);
    RunShape shape(const TextRun& run);
    /// The dotted circles that HarfBuzz puts under a mark that has no letter to sit on: a letter that is not well
    /// formed, or one whose parts were split between runs. Those of the text itself are not counted.
    int countDottedCircles(const TextRun& run);
    /// What the run's glyphs cover, which for faces made for tall stacks of marks is much less than their line.
    InkExtent findInk(const TextRun& run);

private:
    using Ttf = std::unique_ptr<_TTF_Font, void (*)(_TTF_Font*)>;
    using Shaper = std::unique_ptr<hb_font_t, void (*)(hb_font_t*)>;
    using Bytes = std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)>;

    float getRulerSize() const;
    /// Gives SDL_ttf the run's direction and script, and tells once when it refuses them.
    void setUp(_TTF_Font* face, const TextRun& run);
    /// How far the run's glyphs reach above the face's ascent, in pixels at a size.
    int findOverhang(const TextRun& run, int size);

    std::filesystem::path m_path;
    /// Ranges of characters, first and last, in order; empty when the file is to be asked.
    std::vector<std::pair<char32_t, char32_t>> m_characters;
    int m_bitmapPixelsPerEm;
    bool m_embolden;
    bool m_opened = false;
    bool m_toldRefusedRun = false;
    /// The file's bytes, which the faces below read; it goes last.
    Bytes m_file;
    /// Stays at one large size, from which all measures are scaled.
    Ttf m_ruler;
    Ttf m_brush;
    Shaper m_shaper;
};

}  // namespace engine
