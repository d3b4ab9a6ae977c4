#include "board/reg_cannon.h"

#include "engine/core/Encoding.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr int kParticles = 13;
constexpr float kLifeSeconds = 0.390487f;
// The sizes below suit balls of this width.
constexpr float kReferenceBallWidth = 38;

constexpr std::string_view kTextureName = "particles_reg_cannon.png";
// A soft white disc of 56 by 56 pixels: a TIFF file, gzipped, in base64. An asset of the name above takes its place.
constexpr std::string_view kEmbeddedPicture =
    "H4sIAAAAAAACA+3aO07EMBAA0PEuQpGotgAaKkq6iIYDpN0Gaa/AFXIFajqukCvkCrkCV8gVstklI0YjT+IE5+eJ0awiY0V5Gn92HR+P8AIQR1VV"
    "wRZbdMRBiFAsz0KsySx5XjtC8i7NxT0JiZMQtA33zu20ubjng0XaBK/n3rmdNhc1oePTMaibWrlzypxJLnzm7yayjsB21Co5x8ylZKMuaspJFELQ"
    "NtxKnWMbJRt1ZcSFz//jGNRL84rOMY3cZsuZ5CodQ3Lacunb2GazuehzuxZu5c42oy9b0mIb6nJx2oyJB2PbeJNsvkqX8eTBiL6pbX2NQ3y2MYdz"
    "CbeNXbgR55z/jEVb7nCeHDtvXXnEeXVoDqXc0X45lY0beT8dkkPX3E1dfOQQ10y6HvBxV87oK4VxiHNp15rP+yadM+fMnZRDOpe69FGpb+YL9OUD"
    "+ij18b45t40bbX3UxcfHXrZgXyaMwb7rQrFAX9FzndDmS1fkSzffNv5W7gt9fdCyvmv4fhby9+uQfx+F/vtWw/5E6PtLGvYHQ9/f1bA/H/r7FQ3v"
    "xzS83wz9/bSG8wUazodoON+j5XyWhvN1Ws5HajnfquV88hYTBtwZgD0AGHirPwy53l2vbwDiL7Nv6uvG5ra53tUfh8v/L7UQmfumvq4xD+Q+j9gm"
    "BvNE7vP+d59riX7/zmVvifKaMQAA";

ParticleSettings PuffSettings() {
    const float scale = SharedMembers::getInstance()->GetBallWidth() / kReferenceBallWidth;
    ParticleSettings puff;
    puff.maxParticles = kParticles;
    puff.duration = 0.1f;
    puff.emissionRate = kParticles / kLifeSeconds;
    puff.life = {kLifeSeconds};
    puff.angle = {90, 39.532219f};
    puff.startSize = {20 * scale, 5.37f};
    puff.endSize = {3 * scale, 5};
    puff.startColor = {0.741418f, 0.753088f, 0.746792f, 1};
    puff.endColor = {0.466953f, 0.450642f, 0.478668f, 1};
    puff.gravity = {0, -100};
    puff.speed = {95.836899f};
    puff.radialAccel = {109.481903f};
    return puff;
}

std::optional<Image> DecodeEmbeddedPicture() {
    const std::optional<std::string> compressed = decodeBase64(kEmbeddedPicture);
    if (!verify(compressed.has_value(), "reg_cannon: error decoding textureImageData")) return std::nullopt;
    const std::optional<std::string> file = inflateGzip(*compressed);
    if (!verify(file.has_value(), "reg_cannon: error ungzipping textureImageData")) return std::nullopt;
    std::optional<Image> picture = Image::decode(*file);
    verify(picture.has_value(), "reg_cannon: error init image with Data");
    return picture;
}

Texture* LoadTexture() {
    TextureCache& textures = TextureCache::instance();
    Texture* texture = textures.find(kTextureName);
    if (!texture && FileSystem::instance().exists(kTextureName)) texture = textures.addImage(kTextureName);
    if (texture) return texture;

    std::optional<Image> picture = DecodeEmbeddedPicture();
    return picture ? textures.addImage(std::move(*picture), kTextureName) : nullptr;
}

}  // namespace

reg_cannon* reg_cannon::createGenerated() {
    reg_cannon* effect = makeAutoreleased<reg_cannon>();
    return effect->initGenerated() ? effect : nullptr;
}

bool reg_cannon::initGenerated() {
    settings() = PuffSettings();
    settings().texture = LoadTexture();
    return verify(getTexture(), "reg_cannon: error loading the texture");
}
