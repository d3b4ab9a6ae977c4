#pragma once

#include <map>
#include <string>

#include "engine/render/Texture.h"

/// The few pictures that web sprites have fetched, by user identifier or address.
class WebSpriteCache {
public:
    static WebSpriteCache* getInstance();

    /// Null when there is none.
    engine::Texture* get(const std::string& key) const;
    /// A full cache makes room for a new key by dropping its smallest.
    void put(const std::string& key, engine::Texture* texture);

private:
    std::map<std::string, engine::RefPtr<engine::Texture>> m_textures;
};
