/*
 * Finds fonts by name and turns text into measures or a picture. A text is first split into
 * paragraphs and laid out as lines of runs, each run tied to the face that draws it; measuring and
 * painting both start from those runs, so they agree on what goes where. The library keeps one
 * font for each file and owns the fallback faces, which its fonts only point to. Painting measures
 * first to settle the size, then paints each run alone and lays the pictures side by side on a
 * common baseline.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Immortal.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// Gives at least one line, so an empty text still has a line, and a final '\n' adds an empty one:
// "a\n" gives "a" and "". The views point into the text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

/// The fallbacks are only listed here: each file is opened when a text first needs one of its characters.
std::vector<std::unique_ptr<FontFace>> listFallbacks(const Json& table) {
    std::vector<std::unique_ptr<FontFace>> faces;
    for (const Json& entry : table["fallbacks"].items()) {
        const std::string file = entry.require("file").asString();
        if (const auto path = FileSystem::instance().locate(file)) {
            faces.push_back(std::make_unique<FontFace>(*path, entry["characters"].asString(),
                                                       entry["bitmapPixelsPerEm"].asInt(), entry["embolden"].asBool()));
        }
    }
    return faces;
}

// Weighs each colour by how much of it shows, then divides by the joint alpha, since colours are
// stored unmultiplied. Over a wholly clear pixel, or from a wholly opaque one, the upper colour
// comes out unchanged. The joint alpha must not be zero.
std::uint8_t mix(std::uint8_t over, std::uint8_t under, int overAlpha, int underAlpha, int alpha) {
    return static_cast<std::uint8_t>((over * overAlpha * kOpaque + under * underAlpha * (kOpaque - overAlpha)) /
                                     (alpha * kOpaque));
}

/// Lays one run's picture over what is there: the edges of neighbouring glyphs may overlap.
void paintOver(Image& image, const Image& run, int left, int top) {
    // Both loops clip the run to the image: with a top of -3 they start at the run's row 3, which
    // falls on row 0.
    for (int y = std::max(0, -top); y < run.getHeight() && top + y < image.getHeight(); ++y) {
        for (int x = std::max(0, -left); x < run.getWidth() && left + x < image.getWidth(); ++x) {
            const Rgba over = run.at(x, y);
            Rgba& under = image.row(top + y)[left + x];
            // Clear pixels leave the image as it is, and would otherwise bring mix a zero divisor
            // over a clear ground.
            if (over.a == kTransparent) continue;
            const int alpha = over.a + under.a * (kOpaque - over.a) / kOpaque;
            under = {mix(over.r, under.r, over.a, under.a, alpha), mix(over.g, under.g, over.a, under.a, alpha),
                     mix(over.b, under.b, over.a, under.a, alpha), static_cast<std::uint8_t>(alpha)};
        }
    }
}

struct PaintedLine {
    std::vector<PaintedRun> runs;
    int width = 0;
};

// The width is summed from the painted pictures and not from the measures, so that paint can set
// them edge to edge without gaps.
PaintedLine paintLine(const std::vector<LaidOutRun>& runs, int size, Rgb ink) {
    PaintedLine line;
    for (const LaidOutRun& run : runs) {
        line.runs.push_back(run.face->paint(run.run, size, ink));
        line.width += line.runs.back().image.getWidth();
    }
    return line;
}

}  // namespace

Font* Font::named(std::string_view name) {
    return immortal<FontLibrary>().find(name);
}

FontLibrary::FontLibrary(Json table) {
    list(std::move(table));
}

void FontLibrary::list(Json table) {
    m_listed = true;
    m_table = std::move(table);
    // Read from the member, as the parameter has been moved from.
    m_fallbacks = listFallbacks(m_table);
}

Font* FontLibrary::find(std::string_view name) {
    if (!m_listed) list(Json::load("fonts.json"));
    if (!m_table) return nullptr;

    const std::string file =
        m_table["names"][std::string(name).c_str()].asString(m_table.require("fallback").asString());
    if (file.empty()) return nullptr;
    // Fonts are kept by file, so names that share a file share a font. A null kept from an earlier
    // failure is returned here too.
    if (const auto known = m_fontsByFile.find(file); known != m_fontsByFile.end()) return known->second.get();

    // Makes a null entry before the file is looked for, so that each failure below leaves its mark
    // and the file is not tried again.
    std::unique_ptr<Font>& font = m_fontsByFile[file];
    const auto path = FileSystem::instance().locate(file);
    if (!path) return nullptr;
    std::vector<FontFace*> others;
    for (const auto& fallback : m_fallbacks) {
        others.push_back(fallback.get());
    }
    font = std::make_unique<Font>(*path, std::move(others));
    if (!font->m_face->open()) font.reset();
    return font.get();
}

// The own face gets an empty character list, which makes it ask its file what it has, where a
// fallback with a list answers without being opened.
Font::Font(const std::filesystem::path& path, std::vector<FontFace*> fallbacks)
    : m_face(std::make_unique<FontFace>(path, "", 0)), m_faces{m_face.get()} {
    m_faces.insert(m_faces.end(), fallbacks.begin(), fallbacks.end());
}

std::vector<LaidOutRun> Font::layOut(std::string_view line) {
    return layOutLine(line, m_faces);
}

std::vector<std::size_t> Font::findClusterStarts(std::string_view line) {
    // Qualified, since the member of the same name would hide the free function.
    return engine::findClusterStarts(line, layOut(line));
}

bool Font::hasColourGlyphs(std::string_view text) {
    for (const auto& runs : layOutText(text)) {
        if (std::ranges::any_of(runs, [](const LaidOutRun& run) { return run.face->isInColour(); })) return true;
    }
    return false;
}

std::vector<std::vector<LaidOutRun>> Font::layOutText(std::string_view text) {
    std::vector<std::vector<LaidOutRun>> lines;
    for (const std::string_view paragraph : splitLines(text)) {
        for (auto& line : layOutParagraph(paragraph, m_faces)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

/// The text's box is that of its lines in the own face, so that the game's own texts keep their height and a line
/// keeps its baseline whatever its glyphs. Each line stands as far below the one before as their glyphs reach, and what
/// reaches above the first line or below the last lies outside the box. The lines of fallback faces are not used: some
/// are made for stacks of marks that names never have, and would space the lines far apart.
Font::LineMetrics Font::measureLines(const std::vector<std::vector<LaidOutRun>>& lines, float size) {
    const float ascent = m_face->getAscent(size), descent = m_face->getDescent(size);
    LineMetrics metrics;
    // Starts at the own descent, so that a text without lines has nothing below its box.
    float belowLast = descent;
    for (const auto& line : lines) {
        float above = ascent, below = descent;
        for (const LaidOutRun& run : line) {
            // The ink is in parts of an em, hence the multiplication by the size.
            const InkExtent ink = run.face->findInk(run.run);
            above = std::max(above, ink.above * size);
            below = std::max(below, ink.below * size);
        }
        if (metrics.baselines.empty()) {
            metrics.above = above - ascent;
            metrics.baselines.push_back(ascent);
        } else {
            // With an ascent of 8 and a descent of 2, a first line whose ink reaches 3 down and a
            // second whose ink reaches 9 up have baselines at 8 and 8 + 3 + 9 = 20, and the box is
            // 22 high.
            metrics.baselines.push_back(metrics.baselines.back() + belowLast + above);
        }
        belowLast = below;
    }
    metrics.height = (metrics.baselines.empty() ? ascent : metrics.baselines.back()) + descent;
    metrics.below = belowLast - descent;
    return metrics;
}

float Font::measureWidth(const std::vector<std::vector<LaidOutRun>>& lines, float size) {
    float widest = 0;
    for (const auto& line : lines) {
        float width = 0;
        for (const LaidOutRun& run : line) {
            width += run.face->measure(run.run, size);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

Size Font::measure(std::string_view text, float fontSize) {
    return measureExtent(text, fontSize).box;
}

LineFits Font::fitsWithin(float width, float fontSize) {
    return [this, width, fontSize](std::string_view line) { return measure(line, fontSize).width <= width; };
}

TextExtent Font::measureExtent(std::string_view text, float fontSize) {
    // Laid out once for both measures, as the layout does not depend on the size.
    const auto lines = layOutText(text);
    const LineMetrics metrics = measureLines(lines, fontSize);
    return {{measureWidth(lines, fontSize), metrics.height}, metrics.above, metrics.below};
}

Image Font::paint(std::string_view text, int fontSize, int largestSide, Rgb ink) {
    const auto lines = layOutText(text);

    // The size that fits is found from the measures, which are proportional, so that the text is painted once.
    int size = std::max(fontSize, 1);
    LineMetrics metrics = measureLines(lines, static_cast<float>(size));
    const float longest =
        std::max(measureWidth(lines, static_cast<float>(size)), metrics.above + metrics.height + metrics.below);
    // At size 40, a longest side of 800 with 500 allowed gives 40 * 500 / 800 = 25. The fraction
    // is cut off so as not to exceed the limit, and the size stays at least 1.
    if (longest > static_cast<float>(largestSide)) {
        size =
            std::clamp(static_cast<int>(static_cast<float>(size) * static_cast<float>(largestSide) / longest), 1, size);
        // The baselines must be those of the new size, as the runs are painted at it.
        metrics = measureLines(lines, static_cast<float>(size));
    }

    std::vector<PaintedLine> painted;
    int width = 0;
    for (const auto& line : lines) {
        painted.push_back(paintLine(line, size, ink));
        width = std::max(width, painted.back().width);
    }
    Image image(width, static_cast<int>(std::ceil(metrics.above + metrics.height + metrics.below)));
    for (std::size_t index = 0; index < painted.size(); ++index) {
        // Baselines count from the top of the box, while the image starts higher by what reaches
        // above it.
        const int baseline = static_cast<int>(std::lround(metrics.above + metrics.baselines[index]));
        int left = (image.getWidth() - painted[index].width) / 2;
        for (const PaintedRun& run : painted[index].runs) {
            // Each run has its baseline at its own height in its picture: one at row 24, laid on a
            // line's baseline at row 30, starts at row 6. So faces of different ascents line up.
            paintOver(image, run.image, left, baseline - run.baseline);
            left += run.image.getWidth();
        }
    }
    // Glyphs do not scale exactly with the size, and may come out a little larger than measured.
    image.shrinkToFit(largestSide);
    return image;
}

}  // namespace engine
