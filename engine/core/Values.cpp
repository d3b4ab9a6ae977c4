#include "engine/core/Values.h"

namespace engine {

void Dictionary::set(std::string key, Object* value) {
    RefPtr<Object> held = value;
    std::erase_if(m_entries, [&](const auto& entry) { return entry.first == key; });
    m_entries.emplace_back(std::move(key), std::move(held));
}

Object* Dictionary::find(std::string_view key) const {
    for (const auto& [name, value] : m_entries) {
        if (name == key) return value;
    }
    return nullptr;
}

}  // namespace engine
