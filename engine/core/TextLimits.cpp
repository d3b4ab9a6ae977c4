#include "engine/core/TextLimits.h"

#include "engine/core/GraphemeClusters.h"
#include "engine/core/LineBreaks.h"
#include "engine/core/UnseenCharacters.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr char32_t kParagraphSeparator = 0x2029;

bool isControl(char32_t character) {
    constexpr char32_t kDelete = 0x7F, kLastC1Control = 0x9F;
    return character < U' ' || (character >= kDelete && character <= kLastC1Control);
}

/// The 66 noncharacters, U+FDD0 to U+FDEF and the last two of each plane, which Unicode keeps for a program's own use:
/// one that reads the log may take them as its own marks.
bool isNoncharacter(char32_t character) {
    constexpr char32_t kFirstOfTheRun = 0xFDD0, kLastOfTheRun = 0xFDEF, kLastTwoOfAPlane = 0xFFFE;
    return (character >= kFirstOfTheRun && character <= kLastOfTheRun) ||
           (character & kLastTwoOfAPlane) == kLastTwoOfAPlane;
}

/// Characters that a log viewer may act on though they are no controls: they hide, join or turn the text around them,
/// or end its line.
bool actsOnTheLine(char32_t character) {
    return isFormatCharacter(character) || isNoncharacter(character) || character == kLineSeparatorCharacter ||
           character == kParagraphSeparator;
}

/// How a character appears in the log; empty when it appears as it is. The backslash is written out too, so that
/// whatever the log shows as an escape was one.
std::string logEscape(char32_t character) {
    switch (character) {
        case U'\\':
            return "\\\\";
        case U'\n':
            return "\\n";
        case U'\r':
            return "\\r";
        case U'\t':
            return "\\t";
        default:
            break;
    }
    constexpr char32_t kLastByte = 0x7F, kLastOfFourDigits = 0xFFFF;
    if (isControl(character) && character <= kLastByte)
        return fmt::format("\\x{:02x}", static_cast<unsigned>(character));
    if (!isControl(character) && !actsOnTheLine(character)) return {};
    if (character > kLastOfFourDigits) return fmt::format("\\U{:08x}", static_cast<unsigned>(character));
    return fmt::format("\\u{:04x}", static_cast<unsigned>(character));
}

/// How many letters of a text from outside are read, for each that its lines can show: enough for the spaces between
/// its words, and so few that a hostile text costs no more than a long one.
constexpr int kMostReadPerShown = 8;

/// The letters of a text as a reader counts them, which is how the limits count a line: its grapheme clusters, so that
/// a line of letters with marks, conjuncts or emoji sequences holds as many as a line of plain letters.
int countCharacters(std::string_view text) {
    ClusterBreaker clusters;
    int count = 0;
    while (!text.empty()) {
        const auto [character, length] = decodeFirstUtf8(text);
        count += clusters.startsCluster(character);
        text.remove_prefix(length);
    }
    return count;
}

/// Takes the next character from a text from outside, as it is shown; none for one that is left out.
std::optional<char32_t> takeShown(std::string_view& text, bool isSingleLine) {
    auto [character, length] = decodeFirstUtf8(text);
    // A carriage return, alone or before a line feed, ends a line too, and so do the next line character, a control
    // that stands for a line end in older encodings, and the separators of lines and paragraphs, which are no controls.
    constexpr char32_t kNextLine = 0x85;
    if (character == U'\r') {
        length += text.starts_with("\r\n");
        character = U'\n';
    }
    if (character == kNextLine || character == kLineSeparatorCharacter || character == kParagraphSeparator) {
        character = U'\n';
    }
    text.remove_prefix(length);

    if (character == U'\t' || (character == U'\n' && isSingleLine)) character = U' ';
    if (isControl(character) && character != U'\n') return std::nullopt;
    return character;
}

/// The text from outside as it is shown, and whether some of it is left out.
struct ShownText {
    std::string text;
    bool isCut = false;
};

/// The most characters of one letter that are shown: its base and 30 after it, as Unicode's Stream-Safe Text Format
/// (UAX #15) bounds the marks after a base, far past the longest stack of marks or sequence of emoji that a script
/// writes (eleven, for a family of four in their skin tones), and so few that a letter of endless marks costs no more
/// than a word. Every character that clings to the letter counts, not only the marks of a combining class other than 0
/// that the format counts: a letter of Thai or Tibetan signs, of joined emoji, jamo, tags or prepended signs has no end
/// either. A character counts once though it decomposes into two marks, as U+0F73 does: what is bounded is what is read
/// and drawn.
constexpr int kMostCharactersInALetter = 31;

/// The text from outside as it is shown, a letter at a time. Of a letter of more characters than one may show, its
/// first ones are kept and its last, which is its base where the letter is of signs that cling to what follows them:
/// each letter shown begins where it began, and the text after a long letter is shown as it came.
class ShownLetters {
public:
    /// Whether a letter begins with the character, which then ends the letter before it.
    bool beginsLetter(char32_t character) {
        if (!m_clusters.startsCluster(character)) return false;
        endLetter(character);
        return true;
    }

    void add(char32_t character) {
        if (m_letterLength < kMostCharactersInALetter - 1) keep(character);
        m_last = character;
        m_letterLength = std::min(m_letterLength + 1, kMostCharactersInALetter);
    }

    /// Leaves out the letter that has begun, which the text may not have ended.
    void leaveOutLetter() {
        m_kept = 0;
        m_text.resize(m_letterStart);
        m_shownClusters = m_beforeLetter;
        m_letterLength = 0;
    }

    std::string finish() {
        endLetter(U'\n');
        return std::move(m_text);
    }

private:
    static bool breaksBefore(ClusterBreaker clusters, char32_t next) { return clusters.startsCluster(next); }

    void keep(char32_t character) {
        appendUtf8(m_text, character);
        m_shownClusters.startsCluster(character);
        m_keptEnds[m_kept++] = {m_text.size(), m_shownClusters};
    }

    /// A long letter keeps its last character where it clings to those kept before it, and leaves out as many of them
    /// as it must for the next character to begin a letter of its own, as it did in the text: a letter is left with
    /// its first characters, which cling to one another as they did, whichever characters the rest of it were.
    void endLetter(char32_t next) {
        if (m_letterLength == kMostCharactersInALetter) {
            if (!breaksBefore(m_shownClusters, m_last)) keep(m_last);
            while (m_kept > 1 && !breaksBefore(m_shownClusters, next)) {
                --m_kept;
                m_text.resize(m_keptEnds[m_kept - 1].bytes);
                m_shownClusters = m_keptEnds[m_kept - 1].clusters;
            }
        }
        m_kept = 0;
        m_beforeLetter = m_shownClusters;
        m_letterStart = m_text.size();
        m_letterLength = 0;
    }

    /// Where the letter's characters that are kept end, and the clusters of the text as it is shown there.
    struct KeptEnd {
        std::size_t bytes = 0;
        ClusterBreaker clusters;
    };

    /// The clusters of the text as it comes, and as it is shown.
    ClusterBreaker m_clusters, m_shownClusters, m_beforeLetter;
    std::string m_text;
    std::size_t m_letterStart = 0;
    int m_letterLength = 0;
    char32_t m_last = 0;
    std::array<KeptEnd, kMostCharactersInALetter> m_keptEnds;
    int m_kept = 0;
};

/// Reads a text from outside as it is shown, no further than its lines may need: as many letters as they may show, as
/// `kMostReadPerShown` allows, and within as many characters as letters of the most characters have, so that the
/// characters left out of a long letter are bounded too.
ShownText readShown(std::string_view text, TextLimits limits) {
    const std::int64_t mostLetters = std::int64_t{kMostReadPerShown} * limits.lines * limits.lineLength;
    const std::int64_t mostCharacters = mostLetters * kMostCharactersInALetter;
    ShownLetters shown;
    std::int64_t letters = 0;
    for (std::int64_t characters = 0; !text.empty(); ++characters) {
        if (characters >= mostCharacters) {
            shown.leaveOutLetter();
            return {shown.finish(), true};
        }
        const std::optional<char32_t> character = takeShown(text, limits.lines == 1);
        if (!character) continue;
        if (shown.beginsLetter(*character) && ++letters > mostLetters) return {shown.finish(), true};
        shown.add(*character);
    }
    return {shown.finish(), false};
}

/// Where the first `most` clusters of the text from `start` to `end` end, and `end`: the places, ascending, where a
/// line that begins at `start` may end within a word, as far as a line could hold its letters.
std::vector<std::size_t> findClusterEnds(std::string_view text, std::size_t start, std::size_t end, int most) {
    std::vector<std::size_t> ends;
    ClusterBreaker clusters;
    for (std::size_t at = start; at < end && std::ssize(ends) < most;) {
        const auto [character, length] = decodeFirstUtf8(text.substr(at));
        if (clusters.startsCluster(character) && at > start) ends.push_back(at);
        at += static_cast<std::size_t>(length);
    }
    ends.push_back(end);
    return ends;
}

/// Breaks paragraphs into the lines that the limits allow, and ends the last with an ellipsis where they are cut.
class LineWrapper {
public:
    LineWrapper(TextLimits limits, const LineFits& fits) : m_limits(limits), m_fits(fits) {}

    /// False once the lines are full and the paragraph would need more.
    bool wrap(std::string_view paragraph) {
        if (std::ssize(m_lines) == m_limits.lines) return false;
        if (paragraph.empty()) {
            m_lines.emplace_back();
            return true;
        }
        const std::vector<std::size_t> breaks = findLineBreaks(paragraph);
        for (std::size_t start = 0; start < paragraph.size();) {
            if (std::ssize(m_lines) == m_limits.lines) return false;
            const std::size_t end = findLineEnd(paragraph, breaks, start);
            const std::string_view line = paragraph.substr(start, end - start);
            const bool isLast = end == paragraph.size();
            // The last line of a paragraph keeps its spaces where they are within its length.
            const bool keepsSpaces = isLast && countCharacters(line) <= m_limits.lineLength;
            m_lines.push_back({std::string(keepsSpaces ? line : withoutHangingSpaces(line)), !isLast});
            start = end;
        }
        return true;
    }

    std::string finish(bool isCut, bool endsWithLineFeed) {
        if (isCut) {
            if (m_lines.empty()) m_lines.emplace_back();
            m_lines.back().text = cutWithEllipsis(m_lines.back().text);
        }
        std::string text;
        for (const Line& line : m_lines) {
            if (&line != &m_lines.front()) text += (&line)[-1].isWrapped ? kLineSeparator : "\n";
            text += line.text;
        }
        return !isCut && endsWithLineFeed ? text + '\n' : text;
    }

private:
    struct Line {
        std::string text;
        /// Whether it ends where it was full, rather than at a line feed: its paragraph goes on.
        bool isWrapped = false;
    };

    /// A line as it would be shown, and its length as the limits count it.
    struct Candidate {
        std::string text;
        int length = 0;
    };

    /// The line of the paragraph from `start` to `end` as it would be shown: without the spaces that hang at its end,
    /// and, where the paragraph goes on after it, with the line separator that ends it, which the measure is asked
    /// about too, as a soft hyphen is drawn only at the end of a line that wrapping breaks.
    static Candidate lineOf(std::string_view paragraph, std::size_t start, std::size_t end) {
        const std::string_view line = withoutHangingSpaces(paragraph.substr(start, end - start));
        std::string shown(line);
        if (end < paragraph.size()) shown += kLineSeparator;
        return {std::move(shown), countCharacters(line)};
    }

    /// Where the line that begins at `start` ends: at the last break that keeps it within the limits; or, where the
    /// word there is longer than a whole line, after the last of its letters that fits, and after one at least, so
    /// that the paragraph goes on in the next line.
    std::size_t findLineEnd(std::string_view paragraph, std::span<const std::size_t> breaks, std::size_t start) const {
        const auto lineTo = [&](std::size_t end) { return lineOf(paragraph, start, end); };
        const std::span<const std::size_t> ahead(std::ranges::upper_bound(breaks, start), breaks.end());
        const std::size_t fitting = countFitting(ahead, lineTo);
        if (fitting > 0) return ahead[fitting - 1];
        const std::vector<std::size_t> letters = findClusterEnds(paragraph, start, ahead.front(), m_limits.lineLength);
        return letters[std::max<std::size_t>(countFitting(letters, lineTo), 1) - 1];
    }

    /// How many of the `ends` end a line that is within the length and fits, where `lineTo` gives the line that ends at
    /// one. The ends ascend, and each line is longer and wider than the one before: the lines that are within come
    /// first.
    template <class LineTo>
    std::size_t countFitting(std::span<const std::size_t> ends, LineTo lineTo) const {
        std::size_t within = 0;
        while (within < ends.size() && lineTo(ends[within]).length <= m_limits.lineLength)
            ++within;
        if (!m_fits) return within;
        std::size_t fitting = 0;
        while (fitting < within) {
            const std::size_t middle = (fitting + within + 1) / 2;
            if (m_fits(lineTo(ends[middle - 1]).text)) {
                fitting = middle;
            } else {
                within = middle - 1;
            }
        }
        return fitting;
    }

    /// As many of the text's clusters as stand before an ellipsis within a line, and the ellipsis; the ellipsis alone
    /// where not one does.
    std::string cutWithEllipsis(std::string_view text) const {
        const std::vector<std::size_t> ends = findClusterEnds(text, 0, text.size(), m_limits.lineLength);
        const auto cutAt = [&](std::size_t end) {
            const std::string_view kept = withoutHangingSpaces(text.substr(0, end));
            return Candidate{endWithEllipsis(kept), countCharacters(kept) + 1};
        };
        const std::size_t fitting = countFitting(ends, cutAt);
        return fitting > 0 ? cutAt(ends[fitting - 1]).text : endWithEllipsis({});
    }

    TextLimits m_limits;
    const LineFits& m_fits;
    std::vector<Line> m_lines;
};

}  // namespace

std::string limitText(std::string_view text, TextLimits limits, const LineFits& fits) {
    if (limits.lines < 1 || limits.lineLength < 1) return {};

    const ShownText shown = readShown(text, limits);
    LineWrapper lines(limits, fits);
    bool isWithin = true;
    for (std::string_view rest = shown.text; !rest.empty() && isWithin;) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        isWithin = lines.wrap(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines.finish(shown.isCut || !isWithin, shown.text.ends_with('\n'));
}

std::string endWithEllipsis(std::string_view text) {
    constexpr char32_t kFirstEmbedding = 0x202A, kPopDirectionalFormatting = 0x202C, kLastEmbedding = 0x202E;
    constexpr char32_t kFirstIsolate = 0x2066, kPopDirectionalIsolate = 0x2069;
    // What each open one is closed by, innermost last. A pop closes an embedding only within the innermost isolate,
    // and a pop of an isolate closes every embedding within it too.
    std::vector<char32_t> closers;
    for (std::string_view rest = text; !rest.empty();) {
        const auto [character, length] = decodeFirstUtf8(rest);
        rest.remove_prefix(length);
        if (character >= kFirstEmbedding && character <= kLastEmbedding && character != kPopDirectionalFormatting) {
            closers.push_back(kPopDirectionalFormatting);
        } else if (character >= kFirstIsolate && character < kPopDirectionalIsolate) {
            closers.push_back(kPopDirectionalIsolate);
        } else if (character == kPopDirectionalFormatting) {
            if (!closers.empty() && closers.back() == kPopDirectionalFormatting) closers.pop_back();
        } else if (character == kPopDirectionalIsolate) {
            const auto isolate = std::ranges::find(closers.rbegin(), closers.rend(), kPopDirectionalIsolate);
            if (isolate != closers.rend()) closers.erase(std::prev(isolate.base()), closers.end());
        }
    }
    std::string ended(text);
    for (auto closer = closers.rbegin(); closer != closers.rend(); ++closer) {
        appendUtf8(ended, *closer);
    }
    return ended + std::string(kEllipsis);
}

std::string escapeForLog(std::string_view text, std::size_t mostBytes) {
    std::string line;
    while (!text.empty()) {
        const auto [character, length] = decodeFirstUtf8(text);
        const bool isMalformed = character == kReplacementCharacter && length == 1;
        const std::string escape =
            isMalformed ? fmt::format("\\x{:02x}", static_cast<unsigned char>(text[0])) : logEscape(character);
        const std::string_view shown = escape.empty() ? text.substr(0, length) : std::string_view(escape);
        if (line.size() + shown.size() > mostBytes) break;
        line += shown;
        text.remove_prefix(length);
    }
    return line;
}

}  // namespace engine
