#include "engine/core/LineBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/core/GraphemeClusters.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct IteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

/// ICU's line break iterator loads its rules and dictionaries when it is opened, which is costly, and serves one thread
/// at a time: each thread opens one, once. Null when it cannot be opened.
UBreakIterator* lineBreakIterator() {
    thread_local const std::unique_ptr<UBreakIterator, IteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            logError("ICU's line break iterator cannot be opened ({}): lines break at spaces alone",
                     u_errorName(status));
            return std::unique_ptr<UBreakIterator, IteratorCloser>();
        }
        return std::unique_ptr<UBreakIterator, IteratorCloser>(opened);
    }();
    return iterator.get();
}

bool isHangul(char32_t character) {
    constexpr UBlockCode kHangulBlocks[] = {UBLOCK_HANGUL_SYLLABLES, UBLOCK_HANGUL_JAMO,
                                            UBLOCK_HANGUL_COMPATIBILITY_JAMO, UBLOCK_HANGUL_JAMO_EXTENDED_A,
                                            UBLOCK_HANGUL_JAMO_EXTENDED_B};
    const UBlockCode block = ublock_getCode(static_cast<UChar32>(character));
    return std::ranges::find(kHangulBlocks, block) != std::end(kHangulBlocks);
}

/// Korean is broken between its words, at spaces, as its readers expect, and not between the syllables within a word,
/// which Unicode's rules allow: no break where Hangul meets a letter or a digit.
bool keepsTogether(char32_t before, char32_t after) {
    const auto isLetterOrDigit = [](char32_t character) { return u_isalnum(static_cast<UChar32>(character)) != 0; };
    return (isHangul(before) && isLetterOrDigit(after)) || (isHangul(after) && isLetterOrDigit(before));
}

/// The breaks that ICU allows, in bytes; after each space where ICU cannot be had.
std::vector<std::size_t> findAllowedBreaks(std::string_view paragraph) {
    std::vector<std::size_t> breaks;
    UBreakIterator* iterator = lineBreakIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, paragraph.data(), static_cast<std::int64_t>(paragraph.size()), &status);
    if (iterator) ubrk_setUText(iterator, text, &status);
    if (iterator && U_SUCCESS(status)) {
        // Over a text of UTF-8, the iterator counts in its bytes.
        for (std::int32_t at = ubrk_following(iterator, 0); at != UBRK_DONE; at = ubrk_next(iterator)) {
            breaks.push_back(static_cast<std::size_t>(at));
        }
    } else {
        for (std::size_t at = paragraph.find(' '); at != std::string_view::npos; at = paragraph.find(' ', at + 1)) {
            if (at + 1 < paragraph.size() && paragraph[at + 1] != ' ') breaks.push_back(at + 1);
        }
    }
    utext_close(text);
    return breaks;
}

}  // namespace

std::vector<std::size_t> findLineBreaks(std::string_view paragraph) {
    if (paragraph.empty()) return {};
    const std::vector<std::size_t> allowed = findAllowedBreaks(paragraph);

    std::vector<std::size_t> breaks;
    ClusterBreaker clusters;
    auto next = allowed.begin();
    char32_t previous = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const auto [character, length] = decodeFirstUtf8(paragraph.substr(at));
        const bool startsCluster = clusters.startsCluster(character);
        while (next != allowed.end() && *next < at)
            ++next;
        const bool isAllowed = next != allowed.end() && *next == at;
        if (at > 0 && startsCluster && isAllowed && !keepsTogether(previous, character)) breaks.push_back(at);
        previous = character;
        at += static_cast<std::size_t>(length);
    }
    breaks.push_back(paragraph.size());
    return breaks;
}

bool isHangingSpace(char32_t character) {
    const auto code = static_cast<UChar32>(character);
    return u_charType(code) == U_SPACE_SEPARATOR && u_getIntPropertyValue(code, UCHAR_LINE_BREAK) != U_LB_GLUE;
}

std::string_view withoutHangingSpaces(std::string_view line) {
    while (!line.empty()) {
        std::size_t last = line.size() - 1;
        while (last > 0 && isUtf8Continuation(line[last]))
            --last;
        const auto [character, length] = decodeFirstUtf8(line.substr(last));
        if (last + static_cast<std::size_t>(length) != line.size() || !isHangingSpace(character)) return line;
        line.remove_suffix(line.size() - last);
    }
    return line;
}

}  // namespace engine
