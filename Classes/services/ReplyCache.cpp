#include "services/ReplyCache.h"

const std::string* ReplyCache::find(std::string_view url) const {
    const auto kept = m_replies.find(url);
    return kept != m_replies.end() ? &kept->second : nullptr;
}

void ReplyCache::keep(const std::string& url, const std::string& reply) {
    const std::size_t bytes = url.size() + reply.size();
    if (bytes > kBudgetBytes || m_replies.contains(url)) return;
    while (m_replies.size() >= kMostReplies || m_bytes + bytes > kBudgetBytes) {
        letGoOfOldest();
    }
    m_order.push_back(m_replies.emplace(url, reply).first);
    m_bytes += bytes;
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
