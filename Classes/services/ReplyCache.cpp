/*
 * Keeps replies by address within a count and a byte budget, letting go of the one kept longest.
 * The map owns the text and m_order holds iterators into it, so a removal must update both, and
 * m_bytes too.
 */
#include "services/ReplyCache.h"

#include <utility>

const std::string* ReplyCache::find(std::string_view url) const {
    const auto kept = m_replies.find(url);
    return kept != m_replies.end() ? &kept->second : nullptr;
}

void ReplyCache::keep(const std::string& url, std::string reply) {
    const std::size_t bytes = url.size() + reply.size();
    if (bytes > m_budgetBytes || m_replies.contains(url)) return;
    // With a budget of 100 bytes, a new entry of 20 evicts until at most 80 are held.
    while (m_replies.size() >= m_mostReplies || m_bytes + bytes > m_budgetBytes) {
        letGoOfOldest();
    }
    m_order.push_back(m_replies.emplace(url, std::move(reply)).first);
    m_bytes += bytes;
}

std::optional<std::string> ReplyCache::take(std::string_view url) {
    const auto kept = m_replies.find(url);
    if (kept == m_replies.end()) return std::nullopt;
    std::erase(m_order, kept);
    // Counted before the move below, which may leave the kept text empty.
    m_bytes -= kept->first.size() + kept->second.size();
    std::string reply = std::move(kept->second);
    m_replies.erase(kept);
    return reply;
}

void ReplyCache::clear() {
    m_order.clear();
    m_replies.clear();
    m_bytes = 0;
}

void ReplyCache::letGoOfOldest() {
    const auto oldest = m_order.front();
    m_bytes -= oldest->first.size() + oldest->second.size();
    m_order.pop_front();
    m_replies.erase(oldest);
}
