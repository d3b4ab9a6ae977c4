#include "engine/core/UnseenCharacters.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

struct UnseenRun {
    char32_t first = 0;
    char32_t last = 0;
    bool isFormat = false;
    /// The prepended signs of numbers show, though they are format characters.
    bool isDrawn = false;
};

/// First and last of each run, in order.
constexpr UnseenRun kUnseenRuns[] = {
    {0x00AD, 0x00AD, true, false},     // the soft hyphen
    {0x034F, 0x034F, false, false},    // the combining grapheme joiner
    {0x0600, 0x0605, true, true},      // the Arabic signs that span the number after them
    {0x061C, 0x061C, true, false},     // the Arabic letter mark
    {0x06DD, 0x06DD, true, true},      // the Arabic end of ayah
    {0x070F, 0x070F, true, true},      // the Syriac abbreviation mark
    {0x0890, 0x0891, true, true},      // the Arabic pound and piastre marks above
    {0x08E2, 0x08E2, true, true},      // the Arabic disputed end of ayah
    {0x180B, 0x180D, false, false},    // the Mongolian variation selectors
    {0x180E, 0x180E, true, false},     // the Mongolian vowel separator
    {0x180F, 0x180F, false, false},    // the fourth Mongolian variation selector
    {0x200B, 0x200F, true, false},     // zero-width space, non-joiner and joiner, and the direction marks
    {0x202A, 0x202E, true, false},     // the bidirectional embeddings and overrides
    {0x2060, 0x2064, true, false},     // the word joiner and the invisible operators
    {0x2065, 0x2065, false, false},    // unassigned among them, and as unseen
    {0x2066, 0x206F, true, false},     // the bidirectional isolates and the deprecated format characters
    {0xFE00, 0xFE0F, false, false},    // the variation selectors
    {0xFEFF, 0xFEFF, true, false},     // the byte-order mark
    {0xFFF9, 0xFFFB, true, true},      // the interlinear annotation characters
    {0x110BD, 0x110BD, true, true},    // the Kaithi number signs
    {0x110CD, 0x110CD, true, true},    //
    {0x13430, 0x1343F, true, true},    // the Egyptian hieroglyph format controls, which shaping lays out
    {0x1BCA0, 0x1BCA3, true, false},   // the shorthand format controls
    {0x1D173, 0x1D17A, true, false},   // the musical symbols that begin and end a beam, tie, slur or phrase
    {0xE0000, 0xE007F, true, false},   // the tags
    {0xE0080, 0xE0FFF, false, false},  // the supplementary variation selectors, and the rest of their planes' block
};

const UnseenRun* find(char32_t character) {
    const auto run = std::ranges::lower_bound(kUnseenRuns, character, {}, &UnseenRun::last);
    return run != std::end(kUnseenRuns) && run->first <= character ? &*run : nullptr;
}

}  // namespace

bool isFormatCharacter(char32_t character) {
    const UnseenRun* run = find(character);
    return run && run->isFormat;
}

bool isNeverDrawn(char32_t character) {
    const UnseenRun* run = find(character);
    return run && !run->isDrawn;
}

}  // namespace engine
