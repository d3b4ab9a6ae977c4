#include "engine/core/TextLimits.h"

#include "engine/core/GraphemeClusters.h"
#include "engine/core/UnseenCharacters.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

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
    constexpr char32_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;
    return isFormatCharacter(character) || isNoncharacter(character) || character == kLineSeparator ||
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

/// The characters that show as one letter, and how many they are.
struct Cluster {
    std::string text;
    int length = 0;

    void append(char32_t character) {
        appendUtf8(text, character);
        ++length;
    }
};

/// Gathers the lines of a text within the limits, and notes whether anything was left out.
class LineBreaker {
public:
    explicit LineBreaker(TextLimits limits) : m_limits(limits) {}

    /// False once the lines are full and more would follow.
    bool add(const Cluster& cluster) {
        const bool isSpace = cluster.text == " ", isLineFeed = cluster.text == "\n";
        if (cluster.length > m_limits.lineLength) return cutBefore();
        if (!isLineFeed && m_line.length + cluster.length > m_limits.lineLength) {
            wrap(isSpace);
            // The space between the two lines is not shown.
            if (isSpace) return true;
        }
        if (std::ssize(m_lines) == m_limits.lines) {
            m_isCut = true;
            return false;
        }
        if (isLineFeed) {
            endLine();
            return true;
        }

        if (isSpace && m_line.length > 0) m_line.lastSpace = {m_line.text.size(), m_line.length};
        m_line.lastCluster = {m_line.text.size(), m_line.length};
        m_line.text += cluster.text;
        m_line.length += cluster.length;
        return true;
    }

    std::string finish(bool endsWithLineFeed) {
        if (!m_isCut && !m_line.text.empty()) endLine();
        std::string text;
        for (const Line& line : m_lines) {
            if (&line != &m_lines.front()) text += (&line)[-1].isWrapped ? kLineSeparator : "\n";
            text += line.text;
        }
        if (m_isCut) return withEllipsis(std::move(text));
        return endsWithLineFeed ? text + '\n' : text;
    }

private:
    /// A place in a line, in bytes and in characters.
    using Place = std::pair<std::size_t, int>;

    struct Line {
        std::string text;
        int length = 0;
        /// Where the last space that may end the line is; none at 0.
        Place lastSpace{0, 0};
        /// Where the last cluster begins.
        Place lastCluster{0, 0};
        /// Whether it ends where it was too long, rather than at a line feed: its paragraph goes on.
        bool isWrapped = false;
    };

    void endLine(bool isWrapped = false) {
        m_line.isWrapped = isWrapped;
        m_lines.push_back(std::move(m_line));
        m_line = {};
    }

    /// A cluster longer than a line would have to be parted, so the text ends before it. The line that has room for
    /// the cluster has room for what came before it too.
    bool cutBefore() {
        if (!m_line.text.empty()) endLine();
        m_isCut = true;
        return false;
    }

    /// Ends a full line before its last word, or else where it is full.
    void wrap(bool atSpace) {
        const auto [spaceByte, spaceLength] = m_line.lastSpace;
        if (atSpace || spaceLength == 0) return endLine(true);

        Line rest{m_line.text.substr(spaceByte + 1), m_line.length - spaceLength - 1};
        if (!rest.text.empty())
            rest.lastCluster = {m_line.lastCluster.first - spaceByte - 1, m_line.lastCluster.second - spaceLength - 1};
        m_line.text.resize(spaceByte);
        m_line.length = spaceLength;
        endLine(true);
        m_line = std::move(rest);
    }

    /// Makes room for the ellipsis in the last line, by leaving out its last cluster.
    std::string withEllipsis(std::string text) const {
        if (!m_lines.empty() && m_lines.back().length >= m_limits.lineLength) {
            const Line& last = m_lines.back();
            text.resize(text.size() - (last.text.size() - last.lastCluster.first));
        }
        return endWithEllipsis(text);
    }

    TextLimits m_limits;
    std::vector<Line> m_lines;
    Line m_line;
    bool m_isCut = false;
};

/// Takes the next character from a text from outside, as it is shown; none for one that is left out.
std::optional<char32_t> takeShown(std::string_view& text, bool isSingleLine) {
    auto [character, length] = decodeFirstUtf8(text);
    // A carriage return, alone or before a line feed, ends a line too, and so do the separators of lines and
    // paragraphs, which are no controls.
    constexpr char32_t kLineSeparatorCharacter = 0x2028, kParagraphSeparator = 0x2029;
    if (character == U'\r') {
        length += text.starts_with("\r\n");
        character = U'\n';
    }
    if (character == kLineSeparatorCharacter || character == kParagraphSeparator) character = U'\n';
    text.remove_prefix(length);

    if (character == U'\t' || (character == U'\n' && isSingleLine)) character = U' ';
    if (isControl(character) && character != U'\n') return std::nullopt;
    return character;
}

}  // namespace

std::string limitText(std::string_view text, TextLimits limits) {
    if (limits.lines < 1 || limits.lineLength < 1) return {};

    LineBreaker lines(limits);
    ClusterBreaker clusters;
    Cluster cluster;
    bool isWithin = true;
    while (!text.empty() && isWithin) {
        const std::optional<char32_t> character = takeShown(text, limits.lines == 1);
        if (!character) continue;
        if (clusters.startsCluster(*character) && cluster.length > 0) {
            isWithin = lines.add(cluster);
            cluster = {};
        }
        cluster.append(*character);
        // A cluster longer than a line ends the text, so it is read no further.
        if (cluster.length > limits.lineLength) break;
    }
    if (isWithin && cluster.length > 0) lines.add(cluster);
    return lines.finish(cluster.text == "\n");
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
