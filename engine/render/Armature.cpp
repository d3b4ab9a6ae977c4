/*
 * Plays movements on a tree of bones and draws the bones' pictures. play() picks a movement and
 * rewinds, update() advances m_time and reports start, loop and end to the callback, and draw()
 * works out each bone's pose from that time. m_bones runs parallel to the bones in m_data and
 * holds what belongs to this one instance: a fade and the state last drawn, which child bones
 * build on.
 */
#include "engine/render/Armature.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/ArmatureCache.h"

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;

const ArmatureData& dataFor(std::string_view name) {
    if (const ArmatureData* data = ArmatureCache::instance().find(name)) return *data;
    logError("{}: no such armature in the loaded files", name);
    // Empty data stands in for an unknown name, so the armature has no bones and draws nothing.
    return immortal<ArmatureData>();
}

}  // namespace

Armature* Armature::create(std::string_view name) {
    return makeAutoreleased<Armature>(name);
}

Armature::Armature(std::string_view name) : m_data(dataFor(name)), m_bones(m_data.bones.size()) {
    setAnchorPoint(kAnchorCentre);
    setContentSize(m_data.size);
}

void Armature::play(std::string_view movement, Loop loop) {
    m_movement = m_data.findMovement(movement);
    if (!m_movement) logError("{}: no such movement in the armature \"{}\"", movement, escapeForLog(m_data.name));

    m_movementName = movement;
    m_time = 0;
    // An unknown movement does not loop even with Loop::Forever. Its duration counts as 0, so the
    // first update reports Start and then Complete, and a caller waiting for the end still gets
    // it.
    m_loops = m_movement && (loop == Loop::Forever || m_movement->loops);
    m_isPlaying = true;
    m_hasStarted = false;
    scheduleUpdate();
}

void Armature::pauseAtFrame(int frame) {
    // Frame 30 is 0.5 seconds in, whatever the display's refresh rate.
    m_time = static_cast<float>(frame) / kFramesPerSecond;
    stop();
}

void Armature::stop() {
    m_isPlaying = false;
    unscheduleUpdate();
}

void Armature::setBoneOpacity(std::string_view bone, std::uint8_t opacity) {
    if (const auto index = m_data.findBone(bone)) {
        // The fade multiplies the movement's own opacity, reaches child bones through draw(), and
        // is not reset by play().
        m_bones[*index].fade = static_cast<float>(opacity) / kOpaque;
    } else {
        logError("{}: no such bone in the armature \"{}\"", bone, escapeForLog(m_data.name));
    }
}

void Armature::update(float seconds) {
    if (m_isPlaying && !m_hasStarted) {
        m_hasStarted = true;
        notify(MovementEventType::Start);
    }
    // The callback may have paused this movement, or begun another.
    if (!m_isPlaying || !m_hasStarted) return;

    const float duration = m_movement ? m_movement->duration : 0;
    m_time += seconds;
    if (m_time < duration) return;

    if (m_loops) {
        // With a duration of 0.5, a time of 0.55 wraps to 0.05. A zero duration is kept from fmod,
        // which would give NaN.
        m_time = duration > 0 ? std::fmod(m_time, duration) : 0;
        notify(MovementEventType::LoopComplete);
    } else {
        m_time = duration;
        // Stopping comes before the callback, so that a movement begun there is not stopped again.
        stop();
        notify(MovementEventType::Complete);
    }
}

void Armature::notify(MovementEventType type) {
    // Copies, since the callback may replace both itself and the movement.
    if (const MovementCallback callback = m_callback) callback(this, type, std::string(m_movementName));
}

void Armature::draw(Canvas& canvas, const DrawState& state) {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const ArmatureData::Bone& bone = m_data.bones[i];
        const ArmatureData::Pose pose = m_data.poseOf(i, m_movement, m_time);
        // A parent must come before its children in the list, or they would use its state from the
        // previous draw.
        const DrawState& parent = bone.parent ? m_bones[*bone.parent].drawn : state;
        DrawState& drawn = m_bones[i].drawn;
        drawn = {parent.transform * Transform::place(pose.position, {}, pose.scale, pose.rotation),
                 parent.opacity * pose.opacity * m_bones[i].fade};
        // A bone without a picture has still set its drawn state above, for its children.
        if (!bone.picture) continue;

        const Size size = bone.picture->getContentSize();
        // Puts the anchor at the bone's origin: a 40 by 20 picture with anchor (0.5, 0.5) starts
        // at (-20, -10).
        const Rect area({-bone.anchor.x * size.width, -bone.anchor.y * size.height}, size);
        canvas.drawQuad(bone.picture, Blend::Alpha, makeQuad(drawn.transform, area, drawn.tint(getColor())));
    }
}

}  // namespace engine
