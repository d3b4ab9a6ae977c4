#include "engine/core/Values.h"

#include "engine/core/Log.h"

namespace engine {

void Dictionary::reserve(std::size_t count) {
    m_entries.reserve(count);
    m_nodes.reserve(count);
}

void Dictionary::set(std::string key, Object* value) {
    // An entry without a value is a gap that the members' walk passes over.
    if (!value) {
        verify(false, fmt::format("the dictionary's member '{}' is given no value", key));
        return;
    }
    const auto place = static_cast<std::uint32_t>(m_entries.size());
    m_entries.emplace_back(std::move(key), value);
    std::uint32_t found = kNone;
    m_root = insert(m_root, place, found);
    if (found == kNone) return;
    // The key's old entry gives way to the new one at the end.
    m_entries[m_nodes[found].entry] = {};
    m_nodes[found].entry = place;
    ++m_gaps;
    // Closing the gaps once they are half keeps a key that is set over and over from holding more than its share.
    if (2 * m_gaps > m_entries.size()) closeGaps();
}

Object* Dictionary::find(std::string_view key) const {
    for (std::uint32_t node = m_root; node != kNone;) {
        const int order = key.compare(nameOf(node));
        if (order == 0) return m_entries[m_nodes[node].entry].second.get();
        node = order < 0 ? m_nodes[node].smaller : m_nodes[node].larger;
    }
    return nullptr;
}

std::uint32_t Dictionary::insert(std::uint32_t node, std::uint32_t place, std::uint32_t& found) {
    if (node == kNone) {
        m_nodes.push_back({.entry = place});
        return static_cast<std::uint32_t>(m_nodes.size() - 1);
    }
    const int order = std::string_view(m_entries[place].first).compare(nameOf(node));
    if (order == 0) {
        found = node;
        return node;
    }
    // The nodes may move as one is added, so each is reached by its number alone.
    if (order < 0) {
        const std::uint32_t smaller = insert(m_nodes[node].smaller, place, found);
        m_nodes[node].smaller = smaller;
    } else {
        const std::uint32_t larger = insert(m_nodes[node].larger, place, found);
        m_nodes[node].larger = larger;
    }
    return split(skew(node));
}

std::uint32_t Dictionary::skew(std::uint32_t node) {
    const std::uint32_t smaller = m_nodes[node].smaller;
    if (smaller == kNone || m_nodes[smaller].level != m_nodes[node].level) return node;
    m_nodes[node].smaller = m_nodes[smaller].larger;
    m_nodes[smaller].larger = node;
    return smaller;
}

std::uint32_t Dictionary::split(std::uint32_t node) {
    const std::uint32_t larger = m_nodes[node].larger;
    if (larger == kNone) return node;
    const std::uint32_t largest = m_nodes[larger].larger;
    if (largest == kNone || m_nodes[largest].level != m_nodes[node].level) return node;
    m_nodes[node].larger = m_nodes[larger].smaller;
    m_nodes[larger].smaller = node;
    ++m_nodes[larger].level;
    return larger;
}

void Dictionary::closeGaps() {
    if (m_gaps == 0) return;
    // The entries that a node names are kept, in their order, and each node is told its entry's new place.
    std::vector<std::uint32_t> newPlaces(m_entries.size(), kNone);
    for (const Node& node : m_nodes) {
        newPlaces[node.entry] = 0;
    }
    std::uint32_t kept = 0;
    for (std::uint32_t place = 0; place < m_entries.size(); ++place) {
        if (newPlaces[place] == kNone) continue;
        newPlaces[place] = kept;
        if (kept != place) m_entries[kept] = std::move(m_entries[place]);
        ++kept;
    }
    m_entries.erase(m_entries.begin() + kept, m_entries.end());
    for (Node& node : m_nodes) {
        node.entry = newPlaces[node.entry];
    }
    m_gaps = 0;
}

}  // namespace engine
