/*
 * Takes one line of a script apart from left to right. The rest of the line is kept trimmed at
 * both ends, so an empty rest means that no word is left. The typed methods build on TakeWord,
 * which uses up a word even when it then fails to parse. The rest is only a view, so the text
 * passed in must outlive the object.
 */
#include "tools/drive/Arguments.h"

#include <fmt/core.h>

#include <cmath>
#include <utility>

#include "desktop/CommandLine.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

Arguments::Arguments(std::string_view line) : m_rest(Trim(line)) {}

std::string Arguments::TakeWord() {
    if (IsEmpty()) throw DriveError("an argument is missing");
    // For the last word no blank is found, and substr with npos takes all that is left.
    const std::string word(m_rest.substr(0, m_rest.find_first_of(kBlanks)));
    m_rest = Trim(m_rest.substr(word.size()));
    return word;
}

std::string Arguments::TakeRest() {
    return std::string(std::exchange(m_rest, {}));
}

int Arguments::TakeInt() {
    const std::string word = TakeWord();
    if (const auto number = ParseNumber<int>(word)) return *number;
    throw DriveError(fmt::format("'{}' is not a whole number", word));
}

double Arguments::TakeDouble() {
    const std::string word = TakeWord();
    // The finite check turns away infinities and NaN, should the parser accept them.
    if (const auto number = ParseNumber<double>(word); number && std::isfinite(*number)) return *number;
    throw DriveError(fmt::format("'{}' is not a number", word));
}

bool Arguments::TakeBool() {
    const std::string word = TakeWord();
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    throw DriveError(fmt::format("'{}' is neither true nor false", word));
}

engine::Point Arguments::TakePoint() {
    const auto x = static_cast<float>(TakeDouble());
    return {x, static_cast<float>(TakeDouble())};
}
