#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

/// An animated figure made of key-framed pictures, anchored at its centre. Armatures need no special parent to be drawn
/// together: a plain Node groups them.
class Armature : public Node {
public:
    enum class Loop { AsDefined, Forever };
    /// It may play another movement, or remove the armature.
    using MovementCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

    /// The name is that of a file loaded into the ArmatureCache. Any other is an error, and gives an empty armature.
    static Armature* create(std::string_view name);

    explicit Armature(std::string_view name);

    /// Starts a movement from its beginning, in place of any other; its events come with the frames that follow.
    /// A movement that the armature lacks is an error, and completes with the next frame so that nothing waits for
    /// ever.
    void play(std::string_view movement, Loop loop = Loop::AsDefined);
    /// Holds the current movement at a frame (a sixtieth of a second each) until the next play().
    void pauseAtFrame(int frame);

    /// The movement last played; empty before the first.
    const std::string& getCurrentMovement() const { return m_movementName; }
    int getMovementCount() const { return static_cast<int>(m_data.movements.size()); }

    void setMovementCallback(MovementCallback callback) { m_callback = std::move(callback); }

    /// Fades a bone and its children, on top of what the movements do to them.
    void setBoneOpacity(std::string_view bone, std::uint8_t opacity);

    void update(float seconds) override;

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    struct BoneState {
        float fade = 1;
        /// As last drawn, for its children to build on.
        DrawState drawn;
    };

    void stop();
    void notify(MovementEventType type);

    const ArmatureData& m_data;
    std::vector<BoneState> m_bones;
    MovementCallback m_callback;

    std::string m_movementName;
    const ArmatureData::Movement* m_movement = nullptr;
    float m_time = 0;
    bool m_loops = false;
    bool m_isPlaying = false;
    bool m_hasStarted = false;
};

}  // namespace engine
