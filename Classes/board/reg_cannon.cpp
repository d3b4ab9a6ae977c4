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
// Its fourth channel is not declared as alpha, or the decoder would multiply it in and leave a dark rim.
constexpr std::string_view kEmbeddedPicture =
    "H4sIAAAAAAACA+2aLUzsQBSFp0DIJhgQ8J5ArAVXBxK7CQb5JLIW+SQSi1yJRK5FrkSuRSKR2GWXzE1OTu6d6RTKz0y7OZtmptn0yzn3ttvO+bk7"
    "dq7eXS6XbtAgRaNE/Vam3Yh+OmuM529EMd6fwGbxjFvK4v0uRs0vZjoi1SSeZ1bNz+/wDLk0ltOINOYQ51d5ZnHJeZ+BJobwGOS1OPvyUvMMc1gT"
    "k5z/hdc/QzLPvMiJue3DS4tN82tCPJeghoRzyDsx/OyLMcbGXMhzBfpPwrmGWJkzxPhZ3rVla4jn2uuGJOPI2yQyfsTDNmwWF/LcgqZeOIa8Fmcf"
    "jClszIU8dxFNiRU5Uxg/6l0Km3Dde80MyTxytmXs6qGVS6w3ZtO41uf/4DU3JPMzg5MZsR675pT7JeZSekmIjbkeQQsvHGPOEKP0HMxpaj8NeSe5"
    "bCCTwoaezYnnyRDyzslLYZSsNkpOU+uQsyneabmUemPfkE04ng0hJzOKj1KPWk7Zw1hGY95dgneSyxDbmuEloucII+a0gZx28dDqmZp3mMsY26uh"
    "GCPnlD20emnXbIa809iQhTfmZMaQh10yinxj4tN6JntnscU2i5E91HrpGV3vY3yx2sNs3gEfeoeZbLthVtnDe/DwWuFrW4MWn1V7kk2puy7ehTyU"
    "OpwZfFiDXfi4t1i1Z/Glbm34tBps22NS+KbEt+iBb0F804FvyGdB/SXH60Pu1/ec789yv78u5f9Rzv9vc38+UcrzpZyfD+b+fLeE5/MlvF/J/f1Y"
    "Ce83S3g/nfv6ghLWh5SwvqeU9VklrK8rZX1kCetbS1qfPOiL5Ub+s1M5t+mcq9zJ6quC/Y33/S3n6lG16cdXB1fbfn9j9bW3nl+PulG178dXI9UB"
    "/M4fOaZ21SH8zoXf99sbGaL1jZoxAAA=";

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
