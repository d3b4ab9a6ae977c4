#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Reading and writing UTF-8, for the text from outside that the log, the labels and the replies take apart.
namespace engine {

/// Stands in for a byte that is no UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
/// Ends a line that wrapping breaks, within a paragraph: the line feed ends a paragraph, whose direction its lines
/// share. `kLineSeparator` is its UTF-8.
inline constexpr char32_t kLineSeparatorCharacter = 0x2028;

/// The UTF-8 of a character, made as the program is compiled, for the constants that texts are searched for.
template <char32_t character>
inline constexpr auto kUtf8Bytes = [] {
    constexpr std::size_t kLength = character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    std::array<char, kLength> bytes{};
    char32_t rest = character;
    for (std::size_t at = kLength - 1; at > 0; --at) {
        bytes[at] = static_cast<char>(0x80 | (rest & 0x3F));
        rest >>= 6;
    }
    bytes[0] = static_cast<char>(kLeads[kLength] | rest);
    return bytes;
}();
template <char32_t character>
inline constexpr std::string_view kUtf8Of{kUtf8Bytes<character>.data(), kUtf8Bytes<character>.size()};

/// Whether the byte is one of those after the first of a character.
bool isUtf8Continuation(char byte);

/// The character at the start of `text`, which is not empty, and how many bytes it takes. A malformed byte, an
/// overlong form or a surrogate stands alone, as the replacement character.
std::pair<char32_t, int> decodeFirstUtf8(std::string_view text);

void appendUtf8(std::string& text, char32_t character);

}  // namespace engine
