/*
 * Builds a brief particle effect whose settings are constants, scaled in part by the current ball
 * width. `createGenerated` makes the object and `initGenerated` fills in the settings and then the
 * texture. The texture is sought in the cache, then among the assets, and at last in a picture
 * embedded as text, so the effect does not depend on an asset being there.
 */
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
    "H4sIAAAAAAACA+2aIWzbQBSGz201RSpZQbuBgdKVma2wNFJJ4WCg6eBgYdk0GBgYGDoYOBhaWFhYmibtPe3Xr/fufG7dZnd29EfWnWX50/+/58S+"
    "y0t35lw9Wq/XbtAgRaNE/a9MHyPaddYYz+eIYry7wGbxnLaUxftejJpfzPSVVJN4nlk1P9/DM+TSWM4j0phDnG/lmcUl130BGhvCY5DX4uzLS80z"
    "zGFNTHL9V17fDck88yIn5rYPLy02za8x8UxADQnnkHds+NkXY4yNuZDnB+gnCecaYmXOEONredeWrSGea68bkowjb5PI+BIP27BZXMjzGzT1wjHk"
    "tTj7YExhYy7kmUU0JVbkTGF8qXcpbMI191oYknnkbMvY1UMrl1hvzKZxba//j9fSkMwvDE5mxHrsmlPul5hL6SUhNub6C1p54Rhzhhil52BOU/tp"
    "yDvJZQOZFDb0bEk8t4aQd0leCqNktVFymlqHnE3xTsul1Bv7hmzCcWcIOZlRfJR61HLKHsYyGvNuAt5JLkNsW4b7iO4ijJjTBnLaxUOrZ2reYS5j"
    "bA+GYoycU/bQ6qVdsxnyTmNDFt6YkxlDHnbJKPKdEp/WM9k7iy22WYzsodZLL+h+H+OL1R5mcwZ86B1msu2GWWUP5+DhtcLXtgYtPqv2JJtSd128"
    "C3kodbgw+LAGu/Bxb7Fqz+JL3drwaTXYtsek8E2Jb9UD34r4pgPfkM+C+kuO94fc7+85/z7L/fd1Kf+Pcv5/m/vziVKeL+X8fDD357slPJ8v4f1K"
    "7u/HSni/WcL76dzXF5SwPqSE9T2lrM8qYX1dKesjS1jfWtL65EFvLHdYObfvnKvct81XBft7T/sHztW/qn0/vjm4+uD39zZfR9v57agbVcd+fDNS"
    "ncB5Pskxtau+wHmu/p3naRs9fx4B65EM9poxAAA=";

ParticleSettings PuffSettings() {
    // Read on each call, so a new puff fits the present ball width: 38 gives a scale of 1, and 76
    // gives 2, which turns the start size of 20 into 40.
    const float scale = SharedMembers::getInstance()->GetBallWidth() / kReferenceBallWidth;
    ParticleSettings puff;
    puff.maxParticles = kParticles;
    puff.duration = 0.1f;
    // A full set of particles per lifetime: 13 / 0.390487 is about 33 a second, so the 0.1 seconds
    // of emission bring out about 3 of them.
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
    // The steps undo the packing from the outside in: text to gzip data, gzip data to the TIFF
    // file, file to picture. Each needs the result before it, so a failure is reported with its
    // own message and ends the work.
    const std::optional<std::string> compressed = decodeBase64(kEmbeddedPicture);
    if (!verify(compressed.has_value(), "reg_cannon: error decoding textureImageData")) return std::nullopt;
    const std::optional<std::string> file = inflateGzip(*compressed);
    if (!verify(file.has_value(), "reg_cannon: error ungzipping textureImageData")) return std::nullopt;
    std::optional<Image> picture = Image::decode(*file);
    // No return is needed on failure, as `picture` is then already the empty value that the caller
    // tests for.
    verify(picture.has_value(), "reg_cannon: error init image with Data");
    return picture;
}

Texture* LoadTexture() {
    TextureCache& textures = TextureCache::instance();
    Texture* texture = textures.find(kTextureName);
    // A missing asset is an expected case, so its existence is checked before loading. If loading
    // gives no texture, the embedded picture is used as well.
    if (!texture && FileSystem::instance().exists(kTextureName)) texture = textures.addImage(kTextureName);
    if (texture) return texture;

    std::optional<Image> picture = DecodeEmbeddedPicture();
    // Cached under the asset's name, so that the lookup at the top finds it next time and the
    // decoding is skipped.
    return picture ? textures.addImage(std::move(*picture), kTextureName) : nullptr;
}

}  // namespace

reg_cannon* reg_cannon::createGenerated() {
    reg_cannon* effect = makeAutoreleased<reg_cannon>();
    return effect->initGenerated() ? effect : nullptr;
}

bool reg_cannon::initGenerated() {
    settings() = PuffSettings();
    // Has to come after the assignment above, which replaces the whole settings and would wipe the
    // texture.
    settings().texture = LoadTexture();
    return verify(getTexture(), "reg_cannon: error loading the texture");
}
