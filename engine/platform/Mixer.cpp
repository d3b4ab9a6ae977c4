/*
 * Opens the sound device and plays effects on a fixed number of channels, decoding a given file
 * name no more than once. Both loaders go through loadCached(), whose maps own the sounds until
 * the destructor frees them. playEffect() notes in m_lastOnChannel which id it put on a channel,
 * and stopEffect() searches there. open() builds a Mixer only once the device is open, and the
 * destructor closes that device.
 */
#include "engine/platform/Mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;

/// The system's sound libraries fill standard error with their attempts when there is no device.
bool openDeviceQuietly() {
    const int standardError = dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0;
    // Standard error is restored on success and failure alike. The redirection holds for the whole
    // process, so it spans only the calls above.
    dup2(standardError, STDERR_FILENO);
    close(nowhere);
    close(standardError);
    return opened;
}

Mix_Chunk* decodeEffect(const char* path) {
    // Mix_LoadWAV can be a macro, and loadCached() needs a function to point to.
    return Mix_LoadWAV(path);
}

/// A file that fails is remembered too, so that it is reported once.
template <class Cache, class Sound>
Sound* loadCached(Cache& cache, std::string_view file, Sound* (*decode)(const char*), void (*dispose)(Sound*)) {
    if (const auto cached = cache.find(file); cached != cache.end()) return cached->second.get();

    const auto path = FileSystem::instance().locate(file);
    Sound* sound = path ? decode(path->c_str()) : nullptr;
    if (path && !sound) logError("{}: {}", escapeForLog(file), escapeForLog(Mix_GetError()));
    cache.try_emplace(std::string(file), sound, dispose);
    return sound;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::open() {
    if (!openDeviceQuietly()) {
        logWarning("No audio device ({}). The game plays silently.", escapeForLog(SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The same count sizes m_lastOnChannel, so a channel number from the mixer is a valid index.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<Mixer>();
}

Mixer::~Mixer() {
    // Sounds must be freed while the mixer is open. Left to the members' own destruction, that
    // would come after Mix_CloseAudio().
    m_effects.clear();
    m_music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::loadEffect(std::string_view file) {
    return loadCached(m_effects, file, decodeEffect, Mix_FreeChunk);
}

Mix_Music* Mixer::loadMusic(std::string_view file) {
    return loadCached(m_music, file, Mix_LoadMUS, Mix_FreeMusic);
}

void Mixer::playEffect(std::string_view file, SoundId id) {
    constexpr int kAnyChannel = -1;
    Mix_Chunk* effect = loadEffect(file);
    int channel = Mix_GroupAvailable(kAnyChannel);
    // In a big burst the newest pop matters more than the tail of the oldest.
    if (channel < 0) channel = Mix_GroupOldest(kAnyChannel);
    channel = Mix_PlayChannel(channel, effect, 0);
    // Playing a null effect gives -1, which must not become an index.
    if (channel >= 0) m_lastOnChannel[channel] = id;
}

void Mixer::stopEffect(SoundId id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        // An id stays noted after its sound ends, until the channel is reused; halting a silent
        // channel does nothing.
        if (m_lastOnChannel[channel] == id) Mix_HaltChannel(channel);
    }
}

}  // namespace engine
