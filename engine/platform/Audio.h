#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Mixer;

/// Names one playing of a sound effect. 0 names none.
using SoundId = unsigned int;

/// Sound effects and one track of background music. Until a device is opened, and when there is none, everything works
/// but nothing is heard. A missing sound file is an error either way.
class Audio {
public:
    using Observer = std::function<void(std::string_view file)>;

    static Audio& instance();
    Audio();
    ~Audio();

    /// Decodes the effects that have been preloaded, and takes up the music. Says so in one line of the log when there
    /// is no device.
    void openDevice();
    /// Also stops the music.
    void closeDevice();
    /// Lets go of the device, which keeps a thread busy even in silence, and remembers the place in the music.
    void suspendDevice();
    void resumeDevice();

    /// False when the file is missing or cannot be decoded.
    bool preloadEffect(std::string_view file);
    /// Plays the effect once; 0 when the file is missing.
    SoundId playEffect(std::string_view file);
    /// Does nothing when that playing has ended.
    void stopEffect(SoundId id);

    bool preloadMusic(std::string_view file);
    /// Replaces the music that was playing.
    void playMusic(std::string_view file, bool loop);
    void stopMusic();
    void pauseMusic();
    /// Does nothing unless the music is paused.
    void resumeMusic();
    bool isMusicPlaying() const;

    /// Tells `observer` of every effect and track that starts.
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    enum class MusicState { Stopped, Playing, Paused };

    struct Track {
        std::string file;
        bool loops = false;
    };

    bool loadEffect(std::string_view file);
    void startTrack(double fromSeconds);

    std::unique_ptr<Mixer> m_mixer;
    /// The place in the track, while the device is suspended.
    std::optional<double> m_suspendedAt;
    std::set<std::string, std::less<>> m_preloadedEffects;
    Track m_track;
    Observer m_observer;
    MusicState m_musicState = MusicState::Stopped;
    SoundId m_lastSoundId = 0;
};

}  // namespace engine
