#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// Keeps one texture for each picture file, or for each name that a caller chooses. Pictures from outside the game
/// have names of their own, which no asset's name can reach, and a budget of their own, since outside input can name
/// new ones without end.
class TextureCache {
public:
    /// What the pictures from outside may take together: a few of the largest that are taken, or hundreds of profile
    /// pictures. Those that something else holds, such as a sprite that shows one, count but are never let go.
    static constexpr std::size_t kPictureBudgetBytes = std::size_t{64} << 20;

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
    /// the result. When the pictures would pass their budget, those longest unused that only this cache holds are let
    /// go first. A renderer keeps a copy of its pixels only while it draws it, so that the budget bounds what the
    /// pictures hold there too.
    Texture* addPicture(Image image, std::string_view key);
    /// The same for a picture whose texture is made elsewhere, such as one that grows, which counts for what it holds
    /// as it grows.
    Texture* addPicture(RefPtr<Texture> texture, std::string_view key);
    /// Null when no picture from outside is kept under `key`. Finding one counts as a use.
    Texture* findPicture(std::string_view key);
    /// Lets go of every picture from outside that nothing else holds, so that tests in one process each start with
    /// none.
    void removeUnusedPictures() { makeRoomForPicture(kPictureBudgetBytes); }

    /// A line for each texture, and their total size, for the log, with the keys escaped as the log needs them.
    std::string describe() const;

private:
    using Textures = std::map<std::string, RefPtr<Texture>, std::less<>>;

    struct Picture {
        std::string key;
        RefPtr<Texture> texture;

        /// What it costs to keep: what its texture holds, its key, and the texture and entry that hold them.
        std::size_t getBytes() const;
    };
    using Pictures = std::list<Picture>;

    static Texture* find(const Textures& textures, std::string_view key);
    static Texture* keep(Textures& textures, std::string_view key, Image image);
    /// Lets go of pictures that nothing else holds, longest unused first, until `bytes` more fit in the budget or no
    /// such picture is left.
    void makeRoomForPicture(std::size_t bytes);

    Textures m_textures;
    /// The most recently used first.
    Pictures m_pictures;
    /// Each key points into its own entry of m_pictures, which never moves.
    std::map<std::string_view, Pictures::iterator, std::less<>> m_pictureIndex;
};

}  // namespace engine
