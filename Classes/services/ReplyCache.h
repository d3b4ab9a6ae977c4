#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Replies kept by URL, so that a request that asks for the cache is answered by the first reply that arrived for its
/// URL. It holds a bounded number of replies within a budget of bytes: a reply that would pass either lets go of the
/// oldest, and one larger than the whole budget is not kept.
class ReplyCache {
public:
    static constexpr std::size_t kMostReplies = 512;
    /// Two of the largest replies that a request takes, and far more than a sound host's user info and friends lists.
    static constexpr std::size_t kBudgetBytes = std::size_t{8} << 20;

    ReplyCache() = default;
    /// For replies of another kind, within bounds of their own.
    ReplyCache(std::size_t mostReplies, std::size_t budgetBytes)
        : m_mostReplies(mostReplies), m_budgetBytes(budgetBytes) {}

    /// The reply kept for `url`; null when there is none.
    const std::string* find(std::string_view url) const;
    /// Keeps the reply unless one is kept for `url` already.
    void keep(const std::string& url, std::string reply);
    /// The reply kept for `url`, which is kept no more; nothing when there is none.
    std::optional<std::string> take(std::string_view url);
    void clear();

    std::size_t size() const { return m_replies.size(); }
    bool empty() const { return m_replies.empty(); }
    /// What the URLs and replies kept take together; each URL is held once.
    std::size_t bytes() const { return m_bytes; }

private:
    void letGoOfOldest();

    using Replies = std::map<std::string, std::string, std::less<>>;

    std::size_t m_mostReplies = kMostReplies;
    std::size_t m_budgetBytes = kBudgetBytes;
    Replies m_replies;
    /// The replies kept, the oldest first.
    std::deque<Replies::iterator> m_order;
    std::size_t m_bytes = 0;
};
