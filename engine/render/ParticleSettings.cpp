/*
 * Turns a particle effect's JSON into settings, and builds one more effect in code with a picture
 * painted here. Loading looks first in a map of the files already parsed; failing that, it reads
 * the fields, gives up if an error was reported, and only then fetches the picture. Only a
 * complete result enters the map, so a file that failed is read again at the next request.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

using Settings = ParticleSettings;

// Each row ties a key to the member it fills. `parse` requires every key, whichever mode the
// effect uses, so a new row makes its key mandatory in the assets.
constexpr std::pair<const char*, Varying Settings::*> kVaryingFields[] = {
    {"life", &Settings::life},
    {"angle", &Settings::angle},
    {"startSize", &Settings::startSize},
    {"endSize", &Settings::endSize},
    {"startSpin", &Settings::startSpin},
    {"endSpin", &Settings::endSpin},
    {"speed", &Settings::speed},
    {"radialAccel", &Settings::radialAccel},
    {"tangentialAccel", &Settings::tangentialAccel},
    {"startRadius", &Settings::startRadius},
    {"endRadius", &Settings::endRadius},
    {"rotatePerSecond", &Settings::rotatePerSecond},
};

constexpr std::pair<const char*, ParticleColor Settings::*> kColorFields[] = {
    {"startColor", &Settings::startColor},
    {"startColorVariance", &Settings::startColorVariance},
    {"endColor", &Settings::endColor},
    {"endColorVariance", &Settings::endColorVariance},
};

struct ParsedFiles {
    std::map<std::string, Settings, std::less<>> settingsByFile;
};

/// Whether a field that is one of two words is the second.
bool readChoice(const Json& json, std::string_view first, std::string_view second) {
    const std::string word = json.asString(first);
    // A wrong word still yields an answer, the first choice, so parsing goes on; the reported
    // error is what makes `parse` discard the result.
    if (word != first && word != second) json.reportError(fmt::format("expected \"{}\" or \"{}\"", first, second));
    return word == second;
}

std::optional<Settings> parse(const Json& json) {
    Settings settings;
    settings.blend = readChoice(json.require("blend"), "normal", "additive") ? Blend::Additive : Blend::Alpha;
    settings.mode = readChoice(json.require("mode"), "gravity", "radius") ? EmitterMode::Radius : EmitterMode::Gravity;
    settings.maxParticles = json.require("maxParticles").asInt();
    settings.duration = json.require("duration").asFloat();
    settings.emissionRate = json.require("emissionRate").asFloat();
    settings.positionVariance = json.require("positionVariance").asPoint();
    settings.gravity = json.require("gravity").asPoint();
    for (const auto& [key, field] : kVaryingFields) {
        const Point pair = json.require(key).asPoint();
        // The value comes first, then the variance: a pair of 2 and 0.5 lets each particle draw
        // from 1.5 to 2.5.
        settings.*field = {pair.x, pair.y};
    }
    for (const auto& [key, field] : kColorFields) {
        const Json color = json.require(key);
        settings.*field = {color.at(0).asFloat(), color.at(1).asFloat(), color.at(2).asFloat(), color.at(3).asFloat()};
    }
    const std::string picture = json.require("texture").asString();
    // Must come before the picture is fetched, so that a malformed file loads no texture.
    if (json.hasErrors()) return std::nullopt;

    settings.texture = TextureCache::instance().addImage(picture);
    return settings.texture ? std::optional(settings) : std::nullopt;
}

/// A white spot that fades towards its rim.
struct Glow {
    static constexpr int kSide = 32;

    static Image paint() {
        constexpr float kRadius = kSide / 2.f;
        Image image(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Measured from the middle of the pixel, which keeps the spot symmetrical: the
                // pixel at 15, 15 is about 0.71 from the centre and gets a strength of about 0.96.
                const float distance = Point(x + 0.5f, y + 0.5f).distanceTo({kRadius, kRadius});
                // The corners lie further out than the radius; without the clamp their negative
                // strength could not be converted to a byte.
                const float strength = std::max(1 - distance / kRadius, 0.f);
                image.row(y)[x] = withOpacity(kWhite, static_cast<std::uint8_t>(strength * kOpaque));
            }
        }
        return image;
    }

    RefPtr<Texture> texture = make<Texture>(Size(kSide, kSide), paint);
};

}  // namespace

std::optional<ParticleSettings> ParticleSettings::load(std::string_view file) {
    auto& parsed = immortal<ParsedFiles>().settingsByFile;
    // The caller gets a copy, so changing its numbers leaves the stored settings alone.
    if (const auto known = parsed.find(file); known != parsed.end()) return known->second;

    const auto settings = parse(Json::load(file));
    if (settings) parsed.emplace(file, *settings);
    return settings;
}

ParticleSettings ParticleSettings::flower(int maxParticles) {
    ParticleSettings settings;
    settings.texture = immortal<Glow>().texture;
    settings.blend = Blend::Additive;
    settings.maxParticles = maxParticles;
    settings.life = {1, 0.25f};
    // Lives average one second, so this rate offers about twice what there is room for and keeps
    // the effect full: 100 particles are reached in about half a second.
    settings.emissionRate = 2 * static_cast<float>(maxParticles);
    // Half a turn to either side covers the whole circle.
    settings.angle = {90, 180};
    settings.speed = {110, 20};
    settings.radialAccel = {-120, 0};
    settings.tangentialAccel = {60, 0};
    settings.startSize = {48, 12};
    settings.endSize = {24, 0};
    settings.startColor = {0.7f, 0.7f, 0.7f, 1};
    settings.startColorVariance = {0.3f, 0.3f, 0.3f, 0};
    settings.endColor = {1, 1, 1, 0};
    return settings;
}

}  // namespace engine
