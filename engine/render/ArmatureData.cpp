/*
 * Turns an armature's JSON file into bones and key-framed movements, and works out a bone's pose
 * at a given time. Loading flattens the bone tree first, because the tracks of each movement are
 * stored by bone index. Errors are noted on the JSON along the way and checked once at the end, so
 * a faulty file yields no data at all.
 */
#include "engine/render/ArmatureData.h"

#include <algorithm>

#include "engine/action/Easing.h"
#include "engine/platform/Json.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

using Curve = float (*)(float);

constexpr std::pair<std::string_view, Curve> kCurves[] = {
    {"linear", [](float t) { return t; }},
    {"in", [](float t) { return t * t; }},
    {"out", [](float t) { return t * (2 - t); }},
    {"inOut", [](float t) { return t * t * (3 - 2 * t); }},
    {"backOut", easing::backOut},
};

Curve readCurve(const Json& json) {
    const std::string word = json.asString();
    for (const auto& [name, curve] : kCurves) {
        if (name == word) return curve;
    }
    json.reportError("no such easing");
    // A null curve must not reach poseOf(), which calls it unchecked; load() gives out data only
    // when no error was reported.
    return nullptr;
}

ArmatureData::Pose readPose(const Json& json) {
    return {json.require("position").asPoint(), json.require("scale").asPoint(), json.require("rotation").asFloat(),
            json.require("opacity").asFloat() / kOpaque};
}

void readBones(const Json& list, std::optional<std::size_t> parent, ArmatureData& data) {
    for (const Json& json : list.items()) {
        const Json picture = json["picture"];
        data.bones.push_back({json.require("name").asString(), parent,
                              picture ? TextureCache::instance().addImage(picture.asString()) : nullptr,
                              json.require("anchor").asPoint(), readPose(json)});
        // The parent is added before its children, so its index is the last one at this moment and
        // lower than any of theirs.
        readBones(json["children"], data.bones.size() - 1, data);
    }
}

std::vector<ArmatureData::Key> readTrack(const Json& track) {
    std::vector<ArmatureData::Key> keys;
    for (const Json& key : track.items()) {
        keys.push_back({key.require("time").asFloat(), readPose(key), readCurve(key.require("easing"))});
    }
    // poseOf() finds its place by binary search, which needs ascending times; equal ones are
    // allowed.
    if (!std::ranges::is_sorted(keys, {}, &ArmatureData::Key::time)) track.reportError("the keys are out of order");
    return keys;
}

ArmatureData::Movement readMovement(const Json& json, const ArmatureData& data) {
    ArmatureData::Movement movement{json.key(), json.require("duration").asFloat(), json.require("loop").asBool(), {}};
    // Every bone gets a track, even if an empty one, so that poseOf() can index by any bone.
    movement.tracks.resize(data.bones.size());
    for (const Json& track : json.require("tracks").items()) {
        if (const auto bone = data.findBone(track.key())) {
            movement.tracks[*bone] = readTrack(track);
        } else {
            track.reportError("no such bone");
        }
    }
    return movement;
}

}  // namespace

std::optional<ArmatureData> ArmatureData::load(std::string_view file) {
    const Json json = Json::load(file);
    ArmatureData data;
    data.name = json.require("name").asString();
    data.size = json.require("size").asSize();
    readBones(json.require("bones"), std::nullopt, data);
    for (const Json& movement : json.require("movements").items()) {
        data.movements.push_back(readMovement(movement, data));
    }
    return json.hasErrors() ? std::nullopt : std::optional(std::move(data));
}

std::optional<std::size_t> ArmatureData::findBone(std::string_view boneName) const {
    const auto bone = std::ranges::find(bones, boneName, &Bone::name);
    if (bone == bones.end()) return std::nullopt;
    return bone - bones.begin();
}

const ArmatureData::Movement* ArmatureData::findMovement(std::string_view movementName) const {
    const auto movement = std::ranges::find(movements, movementName, &Movement::name);
    return movement == movements.end() ? nullptr : &*movement;
}

ArmatureData::Pose ArmatureData::poseOf(std::size_t bone, const Movement* movement, float time) const {
    if (!movement || movement->tracks[bone].empty()) return bones[bone].rest;

    const std::vector<Key>& keys = movement->tracks[bone];
    // The first key later than `time`. With keys at 0, 1 and 2, a time of 1 finds the key at 2, so
    // the blend starts from the key at 1 with progress 0. As `next` is later than `time` and the
    // key before it is not, the division below is never by zero, even where two keys share a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().pose;
    if (next == keys.end()) return keys.back().pose;

    const Key& previous = *std::prev(next);
    const float progress = previous.easing((time - previous.time) / (next->time - previous.time));
    const auto mix = [&](auto field) {
        return previous.pose.*field + (next->pose.*field - previous.pose.*field) * progress;
    };
    // A curve such as backOut overshoots 1 on its way, which suits a position but would take the
    // opacity out of its range.
    return {mix(&Pose::position), mix(&Pose::scale), mix(&Pose::rotation), std::clamp(mix(&Pose::opacity), 0.f, 1.f)};
}

}  // namespace engine
