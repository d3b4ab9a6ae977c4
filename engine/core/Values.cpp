#include "engine/core/Values.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Dictionary::set(std::string key, Object* value) {
    m_entries.emplace_back(std::move(key), value);
    // Settling as often as the entries double keeps a key that is set over and over from holding more than its share.
    if (m_entries.size() > 2 * m_index.size() + 1) settle();
}

int Dictionary::count() const {
    settle();
    return static_cast<int>(m_entries.size());
}

Object* Dictionary::find(std::string_view key) const {
    settle();
    const auto place =
        std::ranges::lower_bound(m_index, key, std::less<>(),
                                 [this](std::uint32_t place) -> std::string_view { return m_entries[place].first; });
    return place != m_index.end() && m_entries[*place].first == key ? m_entries[*place].second.get() : nullptr;
}

void Dictionary::settle() const {
    if (m_index.size() == m_entries.size()) return;
    // The places in the order of their keys, and of each key's places the latest last, which alone is kept.
    std::vector<std::uint32_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::less<>(),
                             [this](std::uint32_t place) -> std::string_view { return m_entries[place].first; });
    std::vector<bool> isKept(m_entries.size(), true);
    for (std::size_t rank = 0; rank + 1 < order.size(); ++rank) {
        if (m_entries[order[rank]].first == m_entries[order[rank + 1]].first) isKept[order[rank]] = false;
    }
    std::vector<std::uint32_t> newPlaces(m_entries.size());
    std::uint32_t kept = 0;
    for (std::uint32_t place = 0; place < m_entries.size(); ++place) {
        if (!isKept[place]) continue;
        newPlaces[place] = kept;
        if (kept != place) m_entries[kept] = std::move(m_entries[place]);
        ++kept;
    }
    m_entries.erase(m_entries.begin() + kept, m_entries.end());
    std::erase_if(order, [&isKept](std::uint32_t place) { return !isKept[place]; });
    for (std::uint32_t& place : order) {
        place = newPlaces[place];
    }
    m_index = std::move(order);
}

}  // namespace engine
