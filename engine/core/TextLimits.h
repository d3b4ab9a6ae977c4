#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace engine {

/// Ends a text that has been cut.
inline constexpr std::string_view kEllipsis = "\u2026";
/// How much of one text from outside a line of the log shows, escaped, unless its caller says otherwise.
inline constexpr std::size_t kMostLoggedTextBytes = 1024;

/// Ends a line that wrapping breaks, within a paragraph, as UTF-8.
inline constexpr std::string_view kLineSeparator = kUtf8Of<kLineSeparatorCharacter>;

/// A text that has been cut, ended with the ellipsis, after it has closed each embedding, override and isolate of
/// direction that it left open: the ellipsis stands at the end of the text, and carries no direction of a part of it.
std::string endWithEllipsis(std::string_view text);

/// How much of a text from outside the game a label may show.
struct TextLimits {
    int lines = 1;
    /// In letters as a reader counts them (grapheme clusters), not bytes nor code points.
    int lineLength = 0;
};

/// Whether a line, as it would be shown, fits the room that there is for it, such as the width of a label. A line that
/// wrapping ends comes with the line separator after it.
using LineFits = std::function<bool(std::string_view line)>;

/// The text made safe to show: valid UTF-8, with each malformed byte replaced, tabs as spaces, line ends (the next line
/// character, and the line and paragraph separators too) as line feeds (as spaces on a single line), and no other
/// control characters. Each paragraph is broken into lines at the places that `findLineBreaks` gives, each line as long
/// as the limit's length and `fits` allow, with a line separator at its end; the spaces that hang at a break are not
/// shown, nor counted, and `fits` is asked about a line that wraps with its separator. A word that is longer than a
/// whole line goes on in the next, broken after the last grapheme cluster that fits (never between a letter and its
/// marks, inside a Hangul syllable or a conjunct, or inside an emoji sequence or a flag), and a soft hyphen stays at
/// the end of the line that it breaks, where a label draws it as a hyphen.
/// Lines past the last allowed are left out, and an ellipsis ends the text where anything was. A cluster of more than
/// 31 characters, which no script writes, keeps at most its first 30 and its last, and the text after it is shown. A
/// line feed at the very end starts no line of its own. Text that is already within the limits comes back as it was.
std::string limitText(std::string_view text, TextLimits limits, const LineFits& fits = {});

/// The text from outside made fit for one line of the log, so that it can neither break nor forge a line, nor hide or
/// turn what follows: C0 and C1 controls, DEL, every format character of Unicode (the bidirectional controls, the
/// zero-width characters, the byte-order mark, the tags), its noncharacters (U+FDD0 to U+FDEF, U+FFFE and U+FFFF of
/// every plane), the line and paragraph separators and each byte that is not UTF-8 are written out as escapes (\n,
/// \x1b, \u202e, \U000e0041), and so is the backslash itself (\\), so that whatever the log shows as an escape was one.
/// Printable UTF-8 stays as it is. The line ends before the escape or character that would take it past `mostBytes`:
/// by default, as much of a name, a path or a key as a line shows.
std::string escapeForLog(std::string_view text, std::size_t mostBytes = kMostLoggedTextBytes);

}  // namespace engine
