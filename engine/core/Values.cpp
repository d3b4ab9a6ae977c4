#include "engine/core/Values.h"

namespace engine {

void Dictionary::set(std::string key, Object* value) {
    RefPtr<Object> held = value;
    if (const auto known = m_index.find(key); known != m_index.end()) {
        const Entries::iterator entry = known->second;
        m_index.erase(known);
        m_entries.erase(entry);
    }
    m_entries.emplace_back(std::move(key), std::move(held));
    m_index.emplace(m_entries.back().first, std::prev(m_entries.end()));
}

Object* Dictionary::find(std::string_view key) const {
    const auto known = m_index.find(key);
    return known != m_index.end() ? known->second->second.get() : nullptr;
}

}  // namespace engine
