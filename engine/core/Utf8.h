#pragma once

#include <string>
#include <string_view>
#include <utility>

// Reading and writing UTF-8, for the text from outside that the log, the labels and the replies take apart.
namespace engine {

/// Stands in for a byte that is no UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Whether the byte is one of those after the first of a character.
bool isUtf8Continuation(char byte);

/// The character at the start of `text`, which is not empty, and how many bytes it takes. A malformed byte, an
/// overlong form or a surrogate stands alone, as the replacement character.
std::pair<char32_t, int> decodeFirstUtf8(std::string_view text);

void appendUtf8(std::string& text, char32_t character);

}  // namespace engine
