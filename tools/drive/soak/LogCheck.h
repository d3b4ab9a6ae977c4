#pragma once

#include <optional>
#include <string>
#include <string_view>

// The hostile trial's own judgement of the game's log, written apart from the escape that the game logs through, so
// that what the escape misses is caught here.

/// What in one line of the log no line may hold: a control character but the tab, a line or paragraph separator, a
/// format character, or bytes that are not UTF-8. Nothing when the line is clean.
std::optional<std::string> FindUnsafeInLogLine(std::string_view line);
