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

}  // namespace engine
