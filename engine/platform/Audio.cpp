/*
 * Plays sound effects and one music track through SDL_mixer, and keeps enough state of its own to
 * carry on while no device is open. The music state, the track and the preloaded names live
 * outside the mixer, so suspending can drop the mixer and opening can rebuild everything from
 * them. Without a mixer, a play request only checks that the file exists, updates that state and
 * tells the observer.
 */
#include "engine/platform/Audio.h"

#include <algorithm>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Mixer.h"

namespace engine {
namespace {

constexpr int kForEver = -1;

}  // namespace

Audio& Audio::instance() {
    return immortal<Audio>();
}

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::openDevice() {
    if (m_mixer) return;
    const double place = std::exchange(m_suspendedAt, std::nullopt).value_or(0);
    m_mixer = Mixer::open();
    if (!m_mixer) return;

    for (const std::string& file : m_preloadedEffects) {
        m_mixer->loadEffect(file);
    }
    // Also starts music that was requested before there was a device. A track paused at 42.5
    // seconds when suspended starts at 42.5 and is paused again at once.
    if (m_musicState != MusicState::Stopped) startTrack(place);
}

void Audio::closeDevice() {
    stopMusic();
    m_mixer.reset();
    m_suspendedAt.reset();
    m_preloadedEffects.clear();
}

void Audio::suspendDevice() {
    if (!m_mixer) return;
    // A track that played to its end still has the state Playing, and would start over on
    // resuming. Paused music counts as playing here.
    if (!Mix_PlayingMusic()) stopMusic();
    // Set even when no music plays, since resumeDevice() opens the device only if this holds a
    // value. An unknown position is reported as -1 and becomes 0.
    m_suspendedAt = m_musicState == MusicState::Stopped ? 0 : std::max(Mix_GetMusicPosition(nullptr), 0.0);
    m_mixer.reset();
}

void Audio::resumeDevice() {
    if (m_suspendedAt) openDevice();
}

bool Audio::preloadEffect(std::string_view file) {
    if (!loadEffect(file)) return false;
    m_preloadedEffects.emplace(file);
    return true;
}

bool Audio::loadEffect(std::string_view file) {
    return m_mixer ? m_mixer->loadEffect(file) != nullptr : FileSystem::instance().locate(file).has_value();
}

SoundId Audio::playEffect(std::string_view file) {
    if (!loadEffect(file)) return 0;
    const SoundId id = ++m_lastSoundId;
    if (m_mixer) m_mixer->playEffect(file, id);
    if (m_observer) m_observer(file);
    return id;
}

void Audio::stopEffect(SoundId id) {
    if (m_mixer) m_mixer->stopEffect(id);
}

bool Audio::preloadMusic(std::string_view file) {
    return m_mixer ? m_mixer->loadMusic(file) != nullptr : FileSystem::instance().locate(file).has_value();
}

void Audio::playMusic(std::string_view file, bool loop) {
    stopMusic();
    if (!preloadMusic(file)) return;
    m_musicState = MusicState::Playing;
    m_track = {std::string(file), loop};
    if (m_mixer) startTrack(0);
    if (m_observer) m_observer(file);
}

void Audio::startTrack(double fromSeconds) {
    Mix_FadeInMusicPos(m_mixer->loadMusic(m_track.file), m_track.loops ? kForEver : 1, 0, fromSeconds);
    if (m_musicState == MusicState::Paused) Mix_PauseMusic();
}

void Audio::stopMusic() {
    m_musicState = MusicState::Stopped;
    if (m_mixer) Mix_HaltMusic();
}

void Audio::pauseMusic() {
    if (!isMusicPlaying()) return;
    m_musicState = MusicState::Paused;
    if (m_mixer) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (m_musicState != MusicState::Paused) return;
    m_musicState = MusicState::Playing;
    if (m_mixer) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    // Without a mixer nothing notices the end of a track, so it counts as playing until it is
    // stopped or paused.
    return m_musicState == MusicState::Playing && (!m_mixer || Mix_PlayingMusic());
}

}  // namespace engine
