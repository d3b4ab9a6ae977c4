#pragma once

#include <map>
#include <string>

#include "engine/render/Texture.h"

/// The few pictures that web sprites have fetched, by user identifier or address. It holds none of them: the texture
/// cache keeps them among the pictures from outside, within their budget, and one that it has let go, which nothing
/// showed, is fetched again.
class WebSpriteCache {
public:
    static WebSpriteCache* getInstance();

    /// Null when there is none, or it has been let go.
    engine::Texture* get(const std::string& key) const;
    /// A full cache makes room for a new key by dropping its smallest.
    void put(const std::string& key, engine::Texture* texture);
    /// Forgets every key, as a new process would have none.
    void clear() { m_textures.clear(); }

private:
    std::map<std::string, engine::WeakPtr<engine::Texture>> m_textures;
};
