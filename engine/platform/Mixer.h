#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Audio.h"

namespace engine {

/// The open audio device, with the sounds that have been decoded for it. Only Audio uses it.
class Mixer {
public:
    /// Null, after one line in the log, when there is no device.
    static std::unique_ptr<Mixer> open();
    ~Mixer();

    /// Null, after an error, when the file is missing or cannot be decoded.
    Mix_Chunk* loadEffect(std::string_view file);
    Mix_Music* loadMusic(std::string_view file);

    void playEffect(std::string_view file, SoundId id);
    void stopEffect(SoundId id);

private:
    static constexpr int kChannels = 32;

    template <class Sound>
    using Cache = std::map<std::string, std::unique_ptr<Sound, void (*)(Sound*)>, std::less<>>;

    Cache<Mix_Chunk> m_effects;
    Cache<Mix_Music> m_music;
    std::array<SoundId, kChannels> m_lastOnChannel{};
};

}  // namespace engine
