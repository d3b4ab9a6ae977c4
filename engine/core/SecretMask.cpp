#include "engine/core/SecretMask.h"

#include <algorithm>
#include <cstring>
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

OccurrenceSearch::OccurrenceSearch(std::string_view text, std::string_view secret)
    : m_text(text), m_secret(secret), m_fallBack(secret.size() + 1, 0) {
    // The failure function of Knuth, Morris and Pratt, so that a mismatch never reads a byte again.
    for (std::size_t length = 2; length <= m_secret.size(); ++length) {
        std::size_t border = m_fallBack[length - 1];
        while (border > 0 && m_secret[border] != m_secret[length - 1]) {
            border = m_fallBack[border];
        }
        m_fallBack[length] = border + (m_secret[border] == m_secret[length - 1] ? 1 : 0);
    }
}

Stretch OccurrenceSearch::operator()() {
    if (m_secret.empty()) return {};
    while (m_at < m_text.size()) {
        if (m_matched == 0) {
            // Most of a text holds no part of a secret: skip to the next byte that could start one.
            const void* first = std::memchr(m_text.data() + m_at, m_secret[0], m_text.size() - m_at);
            if (!first) break;
            m_at = static_cast<const char*>(first) - m_text.data();
        }
        const char byte = m_text[m_at++];
        while (m_matched > 0 && m_secret[m_matched] != byte) {
            m_matched = m_fallBack[m_matched];
        }
        if (m_secret[m_matched] == byte) ++m_matched;
        if (m_matched == m_secret.size()) {
            m_matched = m_fallBack[m_matched];
            return {m_at - m_secret.size(), m_at};
        }
    }
    m_at = m_text.size();
    return {};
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
    std::vector<SecretSearch> searches;
    for (const std::string& secret : secrets) {
        searches.emplace_back(OccurrenceSearch(text, secret));
    }
    return hideSecrets(text, searches);
}

}  // namespace engine
