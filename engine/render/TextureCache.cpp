#include "engine/render/TextureCache.h"

#include <fstream>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

/// Whether the file ends as a whole PNG file does, with its closing chunk.
bool endsAsAPng(const std::filesystem::path& path) {
    constexpr auto kEnd = "IEND\xae\x42\x60\x82"sv;
    std::ifstream file(path, std::ios::binary);
    std::string ending(kEnd.size(), '\0');
    return file.seekg(-std::ssize(kEnd), std::ios::end) && file.read(ending.data(), std::ssize(ending)) &&
           ending == kEnd;
}

/// The size that the PNG decoder reads from the header of a file that is a whole PNG; nothing for any other, which is
/// decoded at once.
std::optional<Size> readPngSize(const std::filesystem::path& path) {
    PictureDecoder decoder(path);
    const std::optional<PictureHeader> header = decoder.readHeader();
    if (!header || header->format != PictureFormat::Png || !endsAsAPng(path)) return std::nullopt;
    return Size(static_cast<float>(header->width), static_cast<float>(header->height));
}

}  // namespace

TextureCache& TextureCache::instance() {
    return immortal<TextureCache>();
}

Texture* TextureCache::addImage(std::string_view file) {
    if (Texture* known = find(file)) return known;

    const auto path = FileSystem::instance().locate(file);
    if (!path) return nullptr;
    if (const auto size = readPngSize(*path)) {
        return m_textures.emplace(file, Texture::fromFile(file, *size)).first->second;
    }

    auto image = Image::load(file);
    return image ? addImage(std::move(*image), file) : nullptr;
}

Texture* TextureCache::addImage(Image image, std::string_view key) {
    return keep(m_textures, key, std::move(image));
}

Texture* TextureCache::find(std::string_view key) const {
    return find(m_textures, key);
}

Texture* TextureCache::addPicture(Image image, std::string_view key) {
    if (Texture* known = findPicture(key)) return known;
    return addPicture(RefPtr<Texture>(Texture::createWithImage(std::move(image))), key);
}

Texture* TextureCache::addPicture(RefPtr<Texture> texture, std::string_view key) {
    if (Texture* known = findPicture(key)) return known;

    Picture picture{std::string(key), std::move(texture)};
    picture.texture->setLoadedOnlyWhileDrawn();
    makeRoomForPicture(picture.getBytes());
    m_pictures.push_front(std::move(picture));
    m_pictureIndex.emplace(m_pictures.front().key, m_pictures.begin());
    return m_pictures.front().texture;
}

Texture* TextureCache::findPicture(std::string_view key) {
    const auto entry = m_pictureIndex.find(key);
    if (entry == m_pictureIndex.end()) return nullptr;
    m_pictures.splice(m_pictures.begin(), m_pictures, entry->second);
    return entry->second->texture;
}

std::string TextureCache::describe() const {
    constexpr float kKilobytesPerPixel = sizeof(Rgba) / 1024.f;

    std::string text;
    float pixels = 0;
    const auto describeOne = [&](std::string_view kind, std::string_view key, const Texture& texture) {
        const Size size = texture.getContentSize();
        // A picture's key comes from outside, as a friend's id or an address.
        text += fmt::format("{}\"{}\" {} x {}\n", kind, escapeForLog(key), size.width, size.height);
        pixels += size.width * size.height;
    };
    for (const auto& [key, texture] : m_textures) {
        describeOne("", key, *texture);
    }
    for (const Picture& picture : m_pictures) {
        describeOne("picture ", picture.key, *picture.texture);
    }
    return text +
           fmt::format("{} textures, {:.0f} KB", m_textures.size() + m_pictures.size(), pixels * kKilobytesPerPixel);
}

void TextureCache::makeRoomForPicture(std::size_t bytes) {
    // A picture that has grown since it came holds more than it did, so what they hold is counted afresh.
    std::size_t held = 0;
    for (const Picture& picture : m_pictures) {
        held += picture.getBytes();
    }
    for (auto picture = m_pictures.end(); picture != m_pictures.begin() && held + bytes > kPictureBudgetBytes;) {
        --picture;
        // Letting go of a picture that is held elsewhere would free nothing, and would keep a second copy of it when
        // it is asked for again.
        if (picture->texture->getReferenceCount() > 1) continue;
        held -= picture->getBytes();
        m_pictureIndex.erase(picture->key);
        picture = m_pictures.erase(picture);
    }
}

std::size_t TextureCache::Picture::getBytes() const {
    constexpr std::size_t kBytesBesidesPixelsAndKey = 256;
    return texture->getHeldBytes() + key.size() + kBytesBesidesPixelsAndKey;
}

Texture* TextureCache::find(const Textures& textures, std::string_view key) {
    const auto entry = textures.find(key);
    return entry == textures.end() ? nullptr : entry->second.get();
}

Texture* TextureCache::keep(Textures& textures, std::string_view key, Image image) {
    if (Texture* known = find(textures, key)) return known;
    return textures.emplace(key, Texture::createWithImage(std::move(image))).first->second;
}

}  // namespace engine
