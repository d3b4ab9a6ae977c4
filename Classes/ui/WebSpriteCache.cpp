/*
 * One shared map from keys to weak texture references, held to ten entries by put().
 */
#include "ui/WebSpriteCache.h"

#include "engine/core/Immortal.h"

using namespace engine;

namespace {

constexpr std::size_t kCapacity = 10;

}  // namespace

WebSpriteCache* WebSpriteCache::getInstance() {
    return &immortal<WebSpriteCache>();
}

Texture* WebSpriteCache::get(const std::string& key) const {
    const auto entry = m_textures.find(key);
    return entry == m_textures.end() ? nullptr : entry->second.get();
}

void WebSpriteCache::put(const std::string& key, Texture* texture) {
    // Renewing a known key evicts nothing. An entry whose texture has gone still counts towards
    // the ten until it is dropped or replaced.
    if (m_textures.size() >= kCapacity && !m_textures.contains(key)) m_textures.erase(m_textures.begin());
    m_textures[key] = texture;
}
