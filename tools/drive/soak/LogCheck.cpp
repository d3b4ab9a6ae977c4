#include "tools/drive/soak/LogCheck.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>

namespace {

/// A run of characters that may not reach the log, and what they are.
struct Unsafe {
    char32_t first;
    char32_t last;
    std::string_view what;
};

/// The controls, the separators that end a line, and every character of Unicode's category Cf (format).
constexpr Unsafe kUnsafe[] = {
    {0x00, 0x08, "a C0 control"},
    {0x0A, 0x1F, "a C0 control"},
    {0x7F, 0x9F, "DEL or a C1 control"},
    {0xAD, 0xAD, "the soft hyphen"},
    {0x600, 0x605, "an Arabic number sign"},
    {0x61C, 0x61C, "the Arabic letter mark"},
    {0x6DD, 0x6DD, "the Arabic end of ayah"},
    {0x70F, 0x70F, "the Syriac abbreviation mark"},
    {0x890, 0x891, "an Arabic currency mark above"},
    {0x8E2, 0x8E2, "the Arabic disputed end of ayah"},
    {0x180E, 0x180E, "the Mongolian vowel separator"},
    {0x200B, 0x200F, "a zero-width character or a direction mark"},
    {0x2028, 0x2029, "a line or paragraph separator"},
    {0x202A, 0x202E, "a bidirectional embedding or override"},
    {0x2060, 0x2064, "a word joiner or an invisible operator"},
    {0x2066, 0x206F, "a bidirectional isolate or a deprecated format character"},
    {0xFEFF, 0xFEFF, "the byte-order mark"},
    {0xFFF9, 0xFFFB, "an interlinear annotation character"},
    {0x110BD, 0x110BD, "the Kaithi number sign"},
    {0x110CD, 0x110CD, "the Kaithi number sign above"},
    {0x13430, 0x1343F, "an Egyptian hieroglyph format control"},
    {0x1BCA0, 0x1BCA3, "a shorthand format control"},
    {0x1D173, 0x1D17A, "a musical beam or phrase mark"},
    {0xE0000, 0xE007F, "a tag"},
    {0xFDD0, 0xFDEF, "a noncharacter"},
};

/// The last two code points of each of the 17 planes, which are noncharacters too.
bool EndsAPlane(char32_t character) {
    return character % 0x10000 >= 0xFFFE;
}

/// The bytes that may follow a lead byte in well-formed UTF-8, as the Unicode standard tabulates them.
struct Sequence {
    std::uint8_t leadFirst, leadLast;
    /// The second byte's range; the bytes after it are all 80 to BF.
    std::uint8_t secondFirst, secondLast;
    int length;
};

constexpr Sequence kSequences[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

/// The character at `at` and its length; a length of 0 where the bytes are no UTF-8.
std::pair<char32_t, int> ReadCharacter(std::string_view line, std::size_t at) {
    const auto byteAt = [&](std::size_t index) { return static_cast<std::uint8_t>(line[index]); };
    const std::uint8_t lead = byteAt(at);
    if (lead < 0x80) return {lead, 1};
    for (const Sequence& sequence : kSequences) {
        if (lead < sequence.leadFirst || lead > sequence.leadLast) continue;
        if (at + sequence.length > line.size()) return {0, 0};
        const std::uint8_t second = byteAt(at + 1);
        if (second < sequence.secondFirst || second > sequence.secondLast) return {0, 0};
        char32_t character = lead & (0xFF >> (sequence.length + 1));
        for (int index = 1; index < sequence.length; ++index) {
            const std::uint8_t next = byteAt(at + index);
            if ((next & 0xC0) != 0x80) return {0, 0};
            character = character << 6 | (next & 0x3F);
        }
        return {character, sequence.length};
    }
    return {0, 0};
}

/// What ends a line, in the log or in a viewer of it.
constexpr std::string_view kLineEnds[] = {"\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"};

}  // namespace

std::optional<std::string> FindUnsafeInLogLine(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        const auto [character, length] = ReadCharacter(line, at);
        if (length == 0) return fmt::format("the byte {:02x} at {}, which is no UTF-8", line[at] & 0xFF, at);
        if (EndsAPlane(character))
            return fmt::format("U+{:04X} at {}, a noncharacter", static_cast<std::uint32_t>(character), at);
        for (const Unsafe& unsafe : kUnsafe) {
            if (character >= unsafe.first && character <= unsafe.last)
                return fmt::format("U+{:04X} at {}, {}", static_cast<std::uint32_t>(character), at, unsafe.what);
        }
        at += length;
    }
    return std::nullopt;
}

std::optional<std::string> FindForgedLine(std::string_view log, std::span<const std::string> forgeries) {
    const auto findForgery = [&](std::size_t start) -> std::optional<std::string> {
        for (const std::string& forgery : forgeries) {
            if (log.substr(start).starts_with(forgery))
                return fmt::format("the forged line \"{}\" at {}", forgery, start);
        }
        return std::nullopt;
    };
    if (auto forged = findForgery(0)) return forged;
    for (std::size_t at = 0; at < log.size(); ++at) {
        for (const std::string_view lineEnd : kLineEnds) {
            if (!log.substr(at).starts_with(lineEnd)) continue;
            if (auto forged = findForgery(at + lineEnd.size())) return forged;
        }
    }
    return std::nullopt;
}
