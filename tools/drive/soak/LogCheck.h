#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The hostile trial's own judgement of the game's log, written apart from the escape that the game logs through, so
// that what the escape misses is caught here.

/// What in one line of the log no line may hold: a control character but the tab, a line or paragraph separator, a
/// format character, a noncharacter, or bytes that are not UTF-8. Nothing when the line is clean.
std::optional<std::string> FindUnsafeInLogLine(std::string_view line);

/// The first line of the log that starts with one of `forgeries`, the lines that a text from outside tries to add after
/// a line end of its own. Every end that a terminal or a viewer may take for one starts a line here: a line feed, a
/// carriage return, a vertical tab, a form feed, the next-line control and the line and paragraph separators. Nothing
/// when no line is forged.
std::optional<std::string> FindForgedLine(std::string_view log, std::span<const std::string> forgeries);
