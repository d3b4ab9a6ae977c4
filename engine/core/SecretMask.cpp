#include "engine/core/SecretMask.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kMask = "***";

/// Takes into the mask that ends at `end` every secret of the searches that starts before it or where it ends.
/// Returns the mask's new end and where the next secret starts.
std::pair<std::size_t, std::size_t> widenMask(std::size_t end, std::span<SecretSearch> searches,
                                              std::span<Stretch> next) {
    for (bool hasWidened = true; hasWidened;) {
        hasWidened = false;
        std::size_t nextStart = std::string_view::npos;
        for (std::size_t kind = 0; kind < searches.size(); ++kind) {
            while (next[kind].start <= end) {
                end = std::max(end, next[kind].end);
                next[kind] = searches[kind]();
                hasWidened = true;
            }
            nextStart = std::min(nextStart, next[kind].start);
        }
        if (!hasWidened) return {end, nextStart};
    }
    return {end, std::string_view::npos};
}

}  // namespace

/// One reading of a text. A stretch is handed out once no secret that the reading has yet to meet could reach it.
class SecretTexts::Search {
public:
    Search(const SecretTexts& secrets, std::string_view text) : m_secrets(&secrets), m_text(text) {}

    Stretch operator()() {
        for (;;) {
            if (!m_found.empty() && (m_found.front().end + m_secrets->m_longest <= m_at || m_at == m_text.size())) {
                const Stretch found = m_found.front();
                m_found.pop_front();
                return found;
            }
            if (m_at == m_text.size()) return {};
            if (m_node == 0 && !skipToFirstByte()) continue;
            m_node = m_secrets->step(m_node, static_cast<unsigned char>(m_text[m_at++]));
            if (const std::size_t length = m_secrets->m_nodes[m_node].secretLength) add({m_at - length, m_at});
        }
    }

private:
    /// Most of a text holds no part of a secret: goes on to the next byte that could start one. False at the end.
    bool skipToFirstByte() {
        while (m_at < m_text.size() && m_secrets->m_firsts[static_cast<unsigned char>(m_text[m_at])] == 0) {
            ++m_at;
        }
        return m_at < m_text.size();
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

SecretTexts::SecretTexts(std::span<const std::string> secrets) : m_nodes(1) {
    for (const std::string& secret : secrets) {
        std::int32_t node = 0;
        for (const char letter : secret) {
            const auto byte = static_cast<unsigned char>(letter);
            std::int32_t child = childOf(node, byte);
            if (child == 0) {
                child = static_cast<std::int32_t>(m_nodes.size());
                m_nodes.emplace_back();
                m_nodes[node].children.emplace_back(byte, child);
                if (node == 0) m_firsts[byte] = child;
            }
            node = child;
        }
        m_nodes[node].secretLength = secret.size();
        m_longest = std::max(m_longest, secret.size());
    }
    // Breadth first, so that each node's fall-back, which is shallower, is ready before it.
    std::deque<std::int32_t> waiting{0};
    while (!waiting.empty()) {
        const std::int32_t node = waiting.front();
        waiting.pop_front();
        for (const auto& [byte, child] : m_nodes[node].children) {
            Node& next = m_nodes[child];
            next.fallBack = node == 0 ? 0 : step(m_nodes[node].fallBack, byte);
            if (next.secretLength == 0) next.secretLength = m_nodes[next.fallBack].secretLength;
            waiting.push_back(child);
        }
    }
}

SecretSearch SecretTexts::searchIn(std::string_view text) const {
    return Search(*this, text);
}

std::int32_t SecretTexts::childOf(std::int32_t node, unsigned char byte) const {
    if (node == 0) return m_firsts[byte];
    for (const auto& [childByte, child] : m_nodes[node].children) {
        if (childByte == byte) return child;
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

std::string hideOccurrences(std::string_view text, std::span<const std::string> secrets) {
    const SecretTexts texts(secrets);
    std::vector<SecretSearch> searches{texts.searchIn(text)};
    return hideSecrets(text, searches);
}

}  // namespace engine
