#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/FontFace.h"

namespace engine {

/// A run of a line, with the face that draws it.
struct LaidOutRun {
    FontFace* face = nullptr;
    TextRun run;
    /// In bytes from the start of the line.
    std::size_t start = 0;
};

/// Splits one line of UTF-8 into the runs that its faces draw, in the order in which they are drawn, from the left.
/// Each character goes to the first of `faces` that has it, with the marks and joiners that go with it; one followed by
/// U+FE0F goes to the first face in colour that has it, and one followed by U+FE0E to the first plain one, where there
/// is one. A character that none has goes to the first, which draws its box. Runs of one face break where the script or
/// the direction changes, and the runs are ordered by the Unicode bidirectional algorithm, the line's direction being
/// that of its first letter that has one. The runs' views look into `line`.
std::vector<LaidOutRun> layOutLine(std::string_view line, std::span<FontFace* const> faces);

/// The lines of a paragraph that U+2028 LINE SEPARATOR breaks, as wrapping does, each laid out as `layOutLine` lays out
/// a line: the paragraph's direction is found once, from its first letter that has one, and each line's runs are
/// ordered within it. The spaces that hang at the end of a line are left out, as they take no room, and a line broken
/// at a soft hyphen ends with a run of a hyphen, which views no part of the paragraph.
std::vector<std::vector<LaidOutRun>> layOutParagraph(std::string_view paragraph, std::span<FontFace* const> faces);

/// Where each cluster of a laid out line begins, in bytes from the start of the line, ascending: the places between
/// which a line can be cut without breaking a letter from its marks, a ligature, a syllable, a conjunct or an emoji
/// sequence, where both HarfBuzz and the grapheme breaker start one. The first is 0.
std::vector<std::size_t> findClusterStarts(std::string_view line, std::span<const LaidOutRun> runs);

}  // namespace engine
