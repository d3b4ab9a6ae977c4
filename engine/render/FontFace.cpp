/*
 * Opens one font file and measures, paints and inspects runs of text with it. SDL_ttf does the
 * measuring and painting through two handles: a ruler that stays at one size, whose measures are
 * scaled, and a brush that is set to the size to be painted. HarfBuzz shapes the same runs
 * separately, for what SDL_ttf is not asked here: how far the ink reaches, where clusters start
 * and which glyphs are missing. The file is opened by the first method that needs it, and after a
 * failure the methods give empty or zero results.
 */
#include "engine/render/FontFace.h"

#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

namespace engine {
namespace {

// SDL_ttf measures in whole pixels, so a large ruler keeps the rounding small: for text of size
// 20, one pixel at 200 counts for only 0.1.
constexpr int kRulerSize = 200;
/// What HarfBuzz draws a mark on when it has no letter to sit on.
constexpr hb_codepoint_t kDottedCircle = 0x25CC;
constexpr std::string_view kDottedCircleUtf8 = "\u25cc";
/// HarfBuzz's positions are in 64ths of a pixel.
constexpr int kSubpixels = 64;

// Reads hexadecimal characters and ranges parted by spaces: "41-5A 20AC" gives 41 to 5A, and 20AC
// to itself. They are sorted for the search in FontFace::has, which looks at a single range and so
// needs ranges that do not overlap.
std::vector<std::pair<char32_t, char32_t>> readCharacterSet(std::string_view set) {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    while (!set.empty()) {
        const std::size_t end = std::min(set.find(' '), set.size());
        const std::string_view range = set.substr(0, end);
        set.remove_prefix(std::min(end + 1, set.size()));
        const std::size_t dash = std::min(range.find('-'), range.size());
        std::uint32_t first = 0, last = 0;
        std::from_chars(range.data(), range.data() + dash, first, 16);
        // A lone character is a range of one; the end also stays so when what follows the dash is
        // no number.
        last = first;
        if (dash < range.size()) std::from_chars(range.data() + dash + 1, range.data() + range.size(), last, 16);
        // Two spaces in a row give an empty piece, which is no range.
        if (!range.empty()) ranges.emplace_back(first, last);
    }
    std::ranges::sort(ranges);
    return ranges;
}

/// Whether SDL_ttf shapes its runs with HarfBuzz, without which it draws each character alone, in the order stored.
bool isShaping() {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    return major > 0 || minor > 0 || patch > 0;
}

/// Starts SDL_ttf once for every face; false, after an error the first time, when it cannot start.
bool startTtf() {
    // A static is initialised once, so a failure is kept as well, and neither the error nor the
    // warning is repeated.
    static const bool started = [] {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logError("SDL_ttf cannot start: {}", escapeForLog(TTF_GetError()));
            return false;
        }
        if (!isShaping()) {
            logWarning(
                "SDL_ttf is built without HarfBuzz: letters are drawn unjoined, marks out of place and "
                "right-to-left runs backwards");
        }
        return true;
    }();
    return started;
}

// The part must not be empty, since the search moves on by its length.
std::size_t countOccurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The caller destroys the buffer. Clusters come out as byte offsets into the run's text, since it
// is added as UTF-8.
hb_buffer_t* shapeInto(hb_font_t* font, const TextRun& run) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, run.text.data(), static_cast<int>(run.text.size()), 0, -1);
    hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(run.script.c_str(), -1));
    // Fills in only what is still unset, such as the language; the run's direction and script
    // stand.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    return buffer;
}

}  // namespace

FontFace::FontFace(std::filesystem::path path, std::string_view characters, int bitmapPixelsPerEm, bool embolden)
    : m_path(std::move(path)),
      m_characters(readCharacterSet(characters)),
      m_bitmapPixelsPerEm(bitmapPixelsPerEm),
      m_embolden(embolden),
      m_file(nullptr, hb_blob_destroy),
      m_ruler(nullptr, TTF_CloseFont),
      m_brush(nullptr, TTF_CloseFont),
      m_shaper(nullptr, hb_font_destroy) {}

FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

bool FontFace::open() {
    // One attempt is made; later calls answer from what it left behind.
    if (m_opened) return m_ruler && m_brush && m_shaper;
    m_opened = true;
    if (!startTtf()) return false;

    // The file is read once: SDL_ttf's two faces and HarfBuzz's all draw on the one mapping of it.
    m_file.reset(hb_blob_create_from_file_or_fail(m_path.c_str()));
    if (!m_file) {
        logError("{}: the font cannot be read", escapeForLog(m_path.string()));
        return false;
    }
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(m_file.get(), &length);
    // A face of bitmaps takes the number of its size among those it has, and these have one.
    const int size = isInColour() ? 0 : kRulerSize;
    // The stream reads the mapped bytes in place, so m_file must outlive both fonts. The 1 makes
    // SDL_ttf close the stream itself.
    m_ruler.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes, static_cast<int>(length)), 1, size));
    m_brush.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes, static_cast<int>(length)), 1, size));
    if (!m_ruler || !m_brush) {
        logError("{}: malformed font: {}", escapeForLog(m_path.string()), escapeForLog(TTF_GetError()));
        return false;
    }
    for (TTF_Font* face : {m_ruler.get(), m_brush.get()}) {
        // Hinting would give each size proportions of its own.
        TTF_SetFontHinting(face, TTF_HINTING_NONE);
        if (m_embolden) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    }

    hb_face_t* face = hb_face_create(m_file.get(), 0);
    m_shaper.reset(hb_font_create(face));
    // The font holds a reference of its own to the face, so this one can be given up.
    hb_face_destroy(face);
    return true;
}

bool FontFace::has(char32_t character) {
    if (m_characters.empty()) return open() && TTF_GlyphIsProvided32(m_ruler.get(), character);
    // Finds the first range that starts after the character; only the one before it can hold it.
    // With 41-5A and 61-7A, 62 lands in the second, while 5F is past the end of the first and is
    // not there.
    const auto after = std::ranges::upper_bound(m_characters, std::pair(character, char32_t{0xFFFFFFFF}));
    return after != m_characters.begin() && std::prev(after)->second >= character;
}

// The size at which the ruler's numbers hold: a face of bitmaps has a fixed one, and other faces
// have the ruler's.
float FontFace::getRulerSize() const {
    return isInColour() ? static_cast<float>(m_bitmapPixelsPerEm) : kRulerSize;
}

float FontFace::getAscent(float size) {
    if (!open()) return 0;
    return static_cast<float>(TTF_FontAscent(m_ruler.get())) * size / getRulerSize();
}

float FontFace::getDescent(float size) {
    if (!open()) return 0;
    // Height less ascent gives the descent as a positive distance.
    return static_cast<float>(TTF_FontHeight(m_ruler.get()) - TTF_FontAscent(m_ruler.get())) * size / getRulerSize();
}

// Direction and script stay set on the handle from one run to the next, so this must come before
// each measuring or painting.
void FontFace::setUp(TTF_Font* face, const TextRun& run) {
    const bool set = TTF_SetFontDirection(face, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0 &&
                     TTF_SetFontScriptName(face, run.script.c_str()) == 0;
    // Without HarfBuzz neither can be set, which the start has told already.
    if (!set && isShaping() && !m_toldRefusedRun) {
        // Told once for each face, since every later run might be refused as well.
        m_toldRefusedRun = true;
        logError("{}: SDL_ttf refuses a run in the script '{}': {}", escapeForLog(m_path.string()),
                 escapeForLog(run.script), escapeForLog(TTF_GetError()));
    }
}

float FontFace::measure(const TextRun& run, float size) {
    if (!open() || run.text.empty()) return 0;
    setUp(m_ruler.get(), run);
    int width = 0;
    // Copied into a string, since a view need not end in the null that SDL_ttf looks for.
    TTF_SizeUTF8(m_ruler.get(), std::string(run.text).c_str(), &width, nullptr);
    return static_cast<float>(width) * size / getRulerSize();
}

PaintedRun FontFace::paint(const TextRun& run, int size, Rgb ink) {
    if (!open() || run.text.empty()) return {};
    TTF_Font* brush = m_brush.get();
    // Only the brush changes size; the ruler must keep its own for the measures to scale rightly.
    if (!isInColour()) TTF_SetFontSize(brush, size);
    setUp(brush, run);
    auto painted = Image::takeSurface(
        TTF_RenderUTF8_Blended(brush, std::string(run.text).c_str(), {ink.r, ink.g, ink.b, kOpaque}));
    if (!painted) return {};

    // Marks stacked high may reach above the ascent, and then the face lowers the baseline by as much.
    int baseline = TTF_FontAscent(brush);
    // The extra height may lie above or below, and only the part above moves the baseline. If the
    // picture is 10 taller than the face and the ink rises 7 past the ascent, the baseline goes
    // down by 7 and the other 3 lie below.
    if (const int taller = painted->getHeight() - TTF_FontHeight(brush); taller > 0) {
        baseline += std::clamp(findOverhang(run, isInColour() ? m_bitmapPixelsPerEm : size), 0, taller);
    }
    if (!isInColour()) return {std::move(*painted), baseline};

    const float scale = static_cast<float>(size) / static_cast<float>(m_bitmapPixelsPerEm);
    // At least one pixel, so that a tiny size does not make an empty picture. Bitmaps of 128
    // pixels per em painted at 32 shrink to a quarter: 136 wide becomes 34.
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {painted->resized(scaled(painted->getWidth()), scaled(painted->getHeight())),
            static_cast<int>(std::lround(baseline * scale))};
}

// Gives the whole pixels by which the ink rises past the ascent, negative when it stays under it.
// The brush must already be at the size given, as its ascent is what is compared.
int FontFace::findOverhang(const TextRun& run, int size) {
    hb_font_set_scale(m_shaper.get(), size * kSubpixels, size * kSubpixels);
    hb_buffer_t* buffer = shapeInto(m_shaper.get(), run);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t highest = 0;
    for (unsigned i = 0; i < count; ++i) {
        hb_glyph_extents_t extents{};
        if (hb_font_get_glyph_extents(m_shaper.get(), glyphs[i].codepoint, &extents)) {
            highest = std::max(highest, positions[i].y_offset + extents.y_bearing);
        }
    }
    hb_buffer_destroy(buffer);
    // Rounds up to whole pixels: 1610 sixty-fourths are a little over 25 and count as 26, which is
    // 6 past an ascent of 20.
    return (highest + kSubpixels - 1) / kSubpixels - TTF_FontAscent(m_brush.get());
}

InkExtent FontFace::findInk(const TextRun& run) {
    if (!open()) return {};
    const unsigned em = hb_face_get_upem(hb_font_get_face(m_shaper.get()));
    // With the scale at the font's own units, dividing by the em gives a share that holds for any
    // size. It is set on each call, as findOverhang leaves the shared shaper at another scale.
    hb_font_set_scale(m_shaper.get(), static_cast<int>(em), static_cast<int>(em));
    hb_buffer_t* buffer = shapeInto(m_shaper.get(), run);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    InkExtent ink;
    for (unsigned i = 0; i < count; ++i) {
        hb_glyph_extents_t extents{};
        if (!hb_font_get_glyph_extents(m_shaper.get(), glyphs[i].codepoint, &extents)) continue;
        const auto top = static_cast<float>(positions[i].y_offset + extents.y_bearing);
        ink.above = std::max(ink.above, top / static_cast<float>(em));
        // HarfBuzz counts upwards, so a glyph's height is negative: in an em of 1000, a top of 700
        // and a height of -900 put the bottom at -200, which is 0.2 below the baseline.
        ink.below = std::max(ink.below, -(top + static_cast<float>(extents.height)) / static_cast<float>(em));
    }
    hb_buffer_destroy(buffer);
    return ink;
}

RunShape FontFace::shape(const TextRun& run) {
    RunShape shape;
    if (!open()) return shape;
    hb_buffer_t* buffer = shapeInto(m_shaper.get(), run);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    // Glyphs of a right-to-left run come with falling offsets, and several may share a cluster;
    // the set puts the starts in order, each once.
    std::set<std::size_t> starts;
    for (unsigned i = 0; i < count; ++i) {
        starts.insert(glyphs[i].cluster);
        // Glyph 0 is what a font gives for a character it lacks.
        if (glyphs[i].codepoint == 0) ++shape.missingGlyphs;
    }
    hb_buffer_destroy(buffer);
    shape.clusterStarts.assign(starts.begin(), starts.end());
    return shape;
}

// Tells how many circles HarfBuzz put in for marks without a letter: two in the shaped run and one
// in the text leave one. A font without the glyph gives 0, as there is none to put in.
int FontFace::countDottedCircles(const TextRun& run) {
    hb_codepoint_t dottedCircle = 0;
    if (!open() || !hb_font_get_nominal_glyph(m_shaper.get(), kDottedCircle, &dottedCircle)) return 0;
    hb_buffer_t* buffer = shapeInto(m_shaper.get(), run);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const auto circles = std::count_if(glyphs, glyphs + count,
                                       [&](const hb_glyph_info_t& glyph) { return glyph.codepoint == dottedCircle; });
    hb_buffer_destroy(buffer);
    // Those that the text has itself are none of HarfBuzz's.
    return static_cast<int>(circles) - static_cast<int>(countOccurrences(run.text, kDottedCircleUtf8));
}

}  // namespace engine
