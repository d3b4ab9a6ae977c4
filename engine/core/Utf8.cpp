/*
 * Converts between UTF-8 bytes and characters, keeping no state. Decoding takes one character off
 * the front of a text and tells how many bytes to step over; that is at least one even for
 * malformed input, so a walk through a text always advances. Encoding appends to the caller's
 * string.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

}  // namespace

bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::pair<char32_t, int> decodeFirstUtf8(std::string_view text) {
    struct Form {
        unsigned char mask, lead;
        int length;
        char32_t smallest;
    };
    // A lead byte matches at most one form; 0x80 to 0xBF and 0xF8 upwards match none and end as
    // the replacement character.
    constexpr Form kForms[] = {
        {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

    const auto lead = static_cast<unsigned char>(text[0]);
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.lead) continue;
        if (text.size() < static_cast<std::size_t>(form.length)) break;

        // The inverted mask leaves the lead's payload: E2 80 A8 gives 2, then 0x80, then 0x2028.
        char32_t character = lead & static_cast<unsigned char>(~form.mask);
        for (int index = 1; index < form.length; ++index) {
            // Only the lead is given up, since the byte that broke the sequence may itself start a
            // character.
            if (!isUtf8Continuation(text[index])) return {kReplacementCharacter, 1};
            character = character << 6 | (static_cast<unsigned char>(text[index]) & 0x3F);
        }
        // Overlong forms and surrogates could slip a character past a check that reads the bytes.
        const bool isSurrogate = character >= kFirstSurrogate && character <= kLastSurrogate;
        // C0 80, for instance, decodes to 0, below the 0x80 that two bytes must reach.
        if (character < form.smallest || character > kLastCharacter || isSurrogate) break;
        return {character, form.length};
    }
    return {kReplacementCharacter, 1};
}

void appendUtf8(std::string& text, char32_t character) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        // 0xE9 becomes C3 A9: the top bits, 3, join the lead and the low six, 0x29, the
        // continuation.
        text += {byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))};
    } else if (character < 0x10000) {
        text += {byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    } else {
        text += {byte(0xF0 | character >> 18), byte(0x80 | (character >> 12 & 0x3F)),
                 byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    }
}

}  // namespace engine
