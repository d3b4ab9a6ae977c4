#include "engine/render/TextureCache.h"

#include <fstream>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

float readBigEndian(std::istream& file) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < sizeof value; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(file.get());
    }
    return static_cast<float>(value);
}

bool continuesWith(std::istream& file, std::string_view expected) {
    std::string bytes(expected.size(), '\0');
    return file.read(bytes.data(), std::ssize(bytes)) && bytes == expected;
}

/// The size in the header of a file that starts and ends as a PNG does; nothing for any other.
std::optional<Size> readPngSize(const std::filesystem::path& path) {
    constexpr auto kStart = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
    constexpr auto kEnd = "IEND\xae\x42\x60\x82"sv;

    std::ifstream file(path, std::ios::binary);
    if (!continuesWith(file, kStart)) return std::nullopt;
    const float width = readBigEndian(file);
    const float height = readBigEndian(file);
    if (!continuesWith(file.seekg(-std::ssize(kEnd), std::ios::end), kEnd)) return std::nullopt;
    return Size(width, height);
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
    return keep(m_pictures, key, std::move(image));
}

Texture* TextureCache::findPicture(std::string_view key) const {
    return find(m_pictures, key);
}

std::string TextureCache::describe() const {
    constexpr float kKilobytesPerPixel = sizeof(Rgba) / 1024.f;

    std::string text;
    float pixels = 0;
    for (const auto& [textures, kind] : {std::pair{&m_textures, ""}, {&m_pictures, "picture "}}) {
        for (const auto& [key, texture] : *textures) {
            const Size size = texture->getContentSize();
            text += fmt::format("{}\"{}\" {} x {}\n", kind, key, size.width, size.height);
            pixels += size.width * size.height;
        }
    }
    return text +
           fmt::format("{} textures, {:.0f} KB", m_textures.size() + m_pictures.size(), pixels * kKilobytesPerPixel);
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
