#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// Keeps one texture for each picture file, or for each name that a caller chooses.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of an asset. Null when the file is missing (with the file system's notice) or malformed (with an
    /// error).
    Texture* addImage(std::string_view file);
    /// Keeps the image under `key`. A texture that is already there stays, and is the result.
    Texture* addImage(Image image, std::string_view key);

    /// Null when nothing is kept under `key`.
    Texture* find(std::string_view key) const;

    /// A line for each texture, and their total size, for the log.
    std::string describe() const;

private:
    Texture* keep(std::string_view key, RefPtr<Texture> texture);

    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
};

}  // namespace engine
