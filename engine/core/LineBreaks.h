#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

/// Where the lines of a paragraph of UTF-8 may begin, in bytes from its start, ascending, with its end last: where
/// Unicode's line breaking algorithm allows a break and a grapheme cluster begins, so that no line parts a letter. A
/// line may break after spaces and between ideographs or kana, never before closing punctuation nor after opening
/// punctuation, and, in the scripts written without spaces (Thai, Lao, Khmer, Myanmar), between the words that ICU's
/// dictionaries know. ICU is used for its dictionaries of those scripts. Korean breaks at its spaces alone.
std::vector<std::size_t> findLineBreaks(std::string_view paragraph);

/// Whether a character is a space that hangs past the end of a line, as browsers and phones hang them: it takes no room
/// there, and neither centres the line nor wraps it. Every space separator after which a line may break (U+0020,
/// U+2003, U+3000 and the like), and not the no-break spaces (U+00A0, U+2007, U+202F), which hold their words together.
bool isHangingSpace(char32_t character);

/// The line without the spaces that hang at its end.
std::string_view withoutHangingSpaces(std::string_view line);

}  // namespace engine
