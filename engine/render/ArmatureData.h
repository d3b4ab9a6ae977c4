#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// What an armature file describes: a tree of bones that carry pictures, and the movements that they can make.
struct ArmatureData {
    /// A bone's state relative to its parent.
    struct Pose {
        Point position;
        Point scale{1, 1};
        float rotation = 0;
        /// From 0 to 1.
        float opacity = 1;
    };

    struct Bone {
        std::string name;
        /// An index into `bones`, below this bone's own; none for a top bone.
        std::optional<std::size_t> parent;
        RefPtr<Texture> picture;
        Point anchor;
        Pose rest;
    };

    struct Key {
        float time = 0;
        Pose pose;
        /// Shapes the way to the next key.
        float (*easing)(float progress) = nullptr;
    };

    struct Movement {
        std::string name;
        float duration = 0;
        bool loops = false;
        /// The keys of each bone, in the order of `bones`. A bone without any rests.
        std::vector<std::vector<Key>> tracks;
    };

    /// Nothing, after an error, when the file is missing or malformed.
    static std::optional<ArmatureData> load(std::string_view file);

    std::optional<std::size_t> findBone(std::string_view boneName) const;
    const Movement* findMovement(std::string_view movementName) const;
    /// The pose of a bone at a time of a movement; its rest pose when `movement` is null.
    Pose poseOf(std::size_t bone, const Movement* movement, float time) const;

    std::string name;
    Size size;
    /// In drawing order.
    std::vector<Bone> bones;
    std::vector<Movement> movements;
};

}  // namespace engine
