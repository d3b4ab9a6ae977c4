#include "engine/core/SecretMask.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <tuple>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kMask = "***";
/// A part that `TextFinder` finds with the library's own search.
constexpr std::size_t kShortPart = 3;

/// Takes into the mask that ends at `end` every secret of the searches that starts before it or where it ends.
/// Returns the mask's new end and where the next secret starts.
std::pair<std::size_t, std::size_t> widenMask(std::size_t end, std::span<SecretSearch> searches,
                                              std::span<Stretch> next) {
    for (;;) {
        std::size_t nextStart = std::string_view::npos;
        for (std::size_t kind = 0; kind < searches.size(); ++kind) {
            while (next[kind].start <= end) {
                end = std::max(end, next[kind].end);
                next[kind] = searches[kind]();
            }
            nextStart = std::min(nextStart, next[kind].start);
        }
        if (nextStart > end) return {end, nextStart};
    }
}

/// The secrets but the empty ones, each once, sorted: a secret comes just before those that it starts, and those that
/// share a start lie together, so that each node of the automaton stands for a stretch of them.
std::vector<std::string_view> sortedOnce(std::span<const std::string> secrets) {
    std::vector<std::string_view> sorted;
    for (const std::string& secret : secrets) {
        if (!secret.empty()) sorted.emplace_back(secret);
    }
    std::ranges::sort(sorted);
    const auto repeated = std::ranges::unique(sorted);
    sorted.erase(repeated.begin(), repeated.end());
    return sorted;
}

/// The nodes of the automaton of the sorted secrets: the first, and one for each byte of a secret past the start that
/// it shares with the one before it.
std::size_t countNodes(std::span<const std::string_view> sorted) {
    std::size_t nodes = 1;
    std::string_view previous;
    for (const std::string_view secret : sorted) {
        nodes += static_cast<std::size_t>(secret.end() - std::ranges::mismatch(previous, secret).in2);
        previous = secret;
    }
    return nodes;
}

}  // namespace

/// One reading of a text. A stretch is handed out once no secret that the reading has yet to meet could reach it.
class SecretTexts::Search {
public:
    Search(const SecretTexts& secrets, std::string_view text) : m_secrets(&secrets), m_text(text) {}

    Stretch operator()() {
        for (;;) {
            // The first found is handed out once the reading is past where a secret that joins it could end.
            const std::size_t handOut =
                m_found.empty() ? m_text.size() : std::min(m_found.front().end + m_secrets->m_longest, m_text.size());
            if (!m_found.empty() && m_at >= handOut) {
                const Stretch found = m_found.front();
                m_found.pop_front();
                return found;
            }
            if (m_at == m_text.size()) return {};
            readUpTo(handOut);
        }
    }

private:
    /// Reads on up to `end`, or until a secret ends. Most of a text holds no part of a secret, so where none has begun
    /// the reading goes on to the next byte that could start one.
    void readUpTo(std::size_t end) {
        const SecretTexts& secrets = *m_secrets;
        while (m_at < end) {
            if (m_node == 0) {
                while (m_at < end && secrets.m_firsts[static_cast<unsigned char>(m_text[m_at])] == 0) {
                    ++m_at;
                }
                if (m_at == end) return;
            }
            const auto byte = static_cast<unsigned char>(m_text[m_at++]);
            m_node = m_node == 0 ? secrets.m_firsts[byte] : secrets.step(m_node, byte);
            if (const std::size_t length = secrets.m_nodes[m_node].secretLength) {
                add({m_at - length, m_at});
                return;
            }
        }
    }

    /// Joins a secret found to those before it that it overlaps or touches. It ends where the reading is, so at or
    /// after all of them.
    void add(Stretch found) {
        while (!m_found.empty() && m_found.back().end >= found.start) {
            found.start = std::min(found.start, m_found.back().start);
            m_found.pop_back();
        }
        m_found.push_back(found);
    }

    const SecretTexts* m_secrets;
    std::string_view m_text;
    std::size_t m_at = 0;
    std::int32_t m_node = 0;
    /// What has been found and may yet be joined by a longer secret that ends further on.
    std::deque<Stretch> m_found;
};

SecretTexts::SecretTexts(std::span<const std::string> secrets) {
    const std::vector<std::string_view> sorted = sortedOnce(secrets);
    m_nodes.reserve(countNodes(sorted));
    m_nodes.emplace_back();
    if (sorted.empty()) return;
    // Breadth first, so that a node's children are made together, and its fall-back, which is shallower, is ready
    // before them.
    struct Waiting {
        std::int32_t node;
        std::size_t first;
        std::size_t end;
        std::size_t depth;
    };
    std::deque<Waiting> waiting{{0, 0, sorted.size(), 0}};
    while (!waiting.empty()) {
        auto [node, first, end, depth] = waiting.front();
        waiting.pop_front();
        if (sorted[first].size() == depth) ++first;
        m_nodes[node].firstChild = static_cast<std::int32_t>(m_nodes.size());
        while (first < end) {
            const auto byte = static_cast<unsigned char>(sorted[first][depth]);
            std::size_t last = first + 1;
            while (last < end && static_cast<unsigned char>(sorted[last][depth]) == byte) {
                ++last;
            }
            const auto child = static_cast<std::int32_t>(m_nodes.size());
            Node next{.byte = byte, .fallBack = node == 0 ? 0 : step(m_nodes[node].fallBack, byte)};
            next.secretLength = sorted[first].size() == depth + 1 ? static_cast<std::uint32_t>(depth + 1)
                                                                  : m_nodes[next.fallBack].secretLength;
            m_nodes.push_back(next);
            ++m_nodes[node].childCount;
            if (node == 0) m_firsts[byte] = child;
            waiting.push_back({child, first, last, depth + 1});
            first = last;
        }
    }
    m_longest = std::ranges::max(sorted, {}, &std::string_view::size).size();
}

SecretSearch SecretTexts::searchIn(std::string_view text) const {
    return Search(*this, text);
}

std::int32_t SecretTexts::childOf(std::int32_t node, unsigned char byte) const {
    if (node == 0) return m_firsts[byte];
    const Node& parent = m_nodes[node];
    for (std::int32_t child = parent.firstChild; child < parent.firstChild + parent.childCount; ++child) {
        if (m_nodes[child].byte == byte) return child;
    }
    return 0;
}

std::int32_t SecretTexts::step(std::int32_t node, unsigned char byte) const {
    for (;;) {
        const std::int32_t child = childOf(node, byte);
        if (child != 0 || node == 0) return child;
        node = m_nodes[node].fallBack;
    }
}

std::string hideSecrets(std::string_view text, std::span<SecretSearch> searches, std::size_t mostBytes) {
    std::vector<Stretch> next;
    std::size_t secret = std::string_view::npos;
    for (SecretSearch& search : searches) {
        next.push_back(search());
        secret = std::min(secret, next.back().start);
    }
    std::string masked;
    masked.reserve(std::min(text.size(), mostBytes));
    for (std::size_t at = 0; at < text.size() && masked.size() < mostBytes;) {
        const std::size_t plain = std::min(std::min(secret, text.size()) - at, mostBytes - masked.size());
        masked.append(text.substr(at, plain));
        at += plain;
        if (at != secret) continue;
        masked += kMask;
        std::tie(at, secret) = widenMask(at, searches, next);
    }
    return masked;
}

std::size_t TextFinder::findIn(std::string_view text, std::size_t from) const {
    if (from > text.size() || text.size() - from < m_part.size()) return std::string_view::npos;
    // The library's search passes over a text faster, in steps as wide as the machine's, but makes ready for each
    // search anew, which costs more than the search where a longer part is found often.
    if (m_part.size() <= kShortPart && !m_part.empty()) {
        const void* found = memmem(text.data() + from, text.size() - from, m_part.data(), m_part.size());
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
    }
    const auto found = m_searcher(text.begin() + static_cast<std::ptrdiff_t>(from), text.end()).first;
    if (found == text.end() && !m_part.empty()) return std::string_view::npos;
    return static_cast<std::size_t>(found - text.begin());
}

std::string hideOccurrences(std::string_view text, std::span<const std::string> secrets) {
    const SecretTexts texts(secrets);
    std::vector<SecretSearch> searches{texts.searchIn(text)};
    return hideSecrets(text, searches);
}

}  // namespace engine
