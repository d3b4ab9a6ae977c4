/*
 * Maps a tween's progress evenly onto a list of frames that the action itself holds.
 */
#include "engine/render/FrameAnimation.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

ActionPtr animateFrames(std::vector<RefPtr<SpriteFrame>> frames, float secondsPerFrame) {
    const float count = static_cast<float>(frames.size());
    return tween(count * secondsPerFrame, [frames = std::move(frames), count](Node& target, float progress) {
        auto* sprite = dynamic_cast<Sprite*>(&target);
        if (!verify(sprite != nullptr, "only a sprite can show frames") || frames.empty()) return;
        // Of four frames, progress 0.5 picks index 2; progress 1 gives 4, which the clamp brings
        // back to 3.
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(std::clamp(progress * count, 0.f, count - 1))]);
    });
}

}  // namespace engine
