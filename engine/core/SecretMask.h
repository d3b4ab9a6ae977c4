#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Hides the secrets in a text before it reaches the log, in time linear in the text: each kind of secret is found by a
// search that goes on from where it stopped, and the mask joins whatever overlaps.
namespace engine {

/// A stretch of a text, from `start` up to `end`; one that starts at npos is none.
struct Stretch {
    std::size_t start = std::string_view::npos;
    std::size_t end = std::string_view::npos;

    bool isNone() const { return start == std::string_view::npos; }
};

/// Hands out the secrets of one kind in a text, one a call, in the order of their starts, overlapping ones included,
/// and then none. All its calls together read the text about once.
using SecretSearch = std::function<Stretch()>;

/// Finds every place where a text occurs, overlapping ones included, reading each byte once or twice.
class OccurrenceSearch {
public:
    OccurrenceSearch(std::string_view text, std::string_view secret);

    Stretch operator()();

private:
    std::string_view m_text;
    std::string m_secret;
    /// For each length of a match so far, the length of the longest part of it that also starts the secret.
    std::vector<std::size_t> m_fallBack;
    std::size_t m_at = 0;
    std::size_t m_matched = 0;
};

/// `text` with each secret that the searches find written as "***". Where secrets overlap or touch, one mask reaches
/// to the furthest end of all of them, so that no part of a longer one shows beside a shorter. The result ends once
/// it holds `mostBytes`, after the secret that it is in, so that a line cut there costs no more than the line and shows
/// no part of a secret.
std::string hideSecrets(std::string_view text, std::span<SecretSearch> searches,
                        std::size_t mostBytes = std::string::npos);

/// `text` with every occurrence of each of the secrets hidden as `hideSecrets` hides them.
std::string hideOccurrences(std::string_view text, std::span<const std::string> secrets);

}  // namespace engine
