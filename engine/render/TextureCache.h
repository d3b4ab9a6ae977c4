#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// Keeps one texture for each picture file, or for each name that a caller chooses. Pictures from outside the game
/// have names of their own, which no asset's name can reach.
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

    /// Keeps a picture that came from outside, such as a download, under `key`, apart from the assets: whatever the
    /// key, it neither stands for an asset nor takes an asset's place. A texture that is already there stays, and is
    /// the result.
    Texture* addPicture(Image image, std::string_view key);
    /// Null when no picture from outside is kept under `key`.
    Texture* findPicture(std::string_view key) const;

    /// A line for each texture, and their total size, for the log.
    std::string describe() const;

private:
    using Textures = std::map<std::string, RefPtr<Texture>, std::less<>>;

    static Texture* find(const Textures& textures, std::string_view key);
    static Texture* keep(Textures& textures, std::string_view key, Image image);

    Textures m_textures;
    Textures m_pictures;
};

}  // namespace engine
