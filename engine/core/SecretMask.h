#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Hides the secrets in a text before it reaches the log, in time linear in the text: each kind of secret is found by a
// search that goes on from where it stopped (the secrets known word for word by one search, however many they are),
// and the mask joins whatever overlaps.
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

/// Secrets to be found all at once, in one reading of a text however many they are: the automaton of Aho and Corasick,
/// built once and shared by every search made with it.
class SecretTexts {
public:
    /// The secrets together hold fewer than 2^31 bytes.
    explicit SecretTexts(std::span<const std::string> secrets);

    bool isEmpty() const { return m_longest == 0; }

    /// Hands out the stretches of `text` that the secrets cover, those that overlap or touch joined into one, in order.
    /// The search holds this and the text, which must outlast it.
    SecretSearch searchIn(std::string_view text) const;

private:
    class Search;

    /// A node of the automaton: the text that leads to it from the first node. The children of a node lie side by
    /// side, so that a node takes 16 bytes, and the automaton no more than 16 bytes a byte of its secrets.
    struct Node {
        std::int32_t firstChild = 0;
        std::uint16_t childCount = 0;
        /// The byte that leads to this node from its parent.
        unsigned char byte = 0;
        /// The node of the longest proper end of this one's text that also starts a secret.
        std::int32_t fallBack = 0;
        /// The length of the longest secret that ends this node's text; 0 when none does.
        std::uint32_t secretLength = 0;
    };

    std::int32_t childOf(std::int32_t node, unsigned char byte) const;
    std::int32_t step(std::int32_t node, unsigned char byte) const;

    std::vector<Node> m_nodes;
    /// The children of the first node, by every byte, since each byte of a text is looked up there.
    std::array<std::int32_t, 256> m_firsts{};
    std::size_t m_longest = 0;
};

/// `text` with each secret that the searches find written as "***". Where secrets overlap or touch, one mask reaches
/// to the furthest end of all of them, so that no part of a longer one shows beside a shorter. The result ends once
/// it holds `mostBytes`, after the secret that it is in, so that a line cut there costs no more than the line and shows
/// no part of a secret.
std::string hideSecrets(std::string_view text, std::span<SecretSearch> searches,
                        std::size_t mostBytes = std::string::npos);

/// Finds one text in others, as often as it is asked, at no more cost where its first byte is at every other byte, as
/// in a text made to cost a search the most.
class TextFinder {
public:
    /// `part` must outlast this.
    explicit TextFinder(std::string_view part) : m_part(part), m_searcher(part.begin(), part.end()) {}

    /// Where the part is next in `text`, at or after `from`; npos when it is not.
    std::size_t findIn(std::string_view text, std::size_t from) const;

private:
    std::string_view m_part;
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> m_searcher;
};

/// `text` with every occurrence of each of the secrets hidden as `hideSecrets` hides them.
std::string hideOccurrences(std::string_view text, std::span<const std::string> secrets);

}  // namespace engine
