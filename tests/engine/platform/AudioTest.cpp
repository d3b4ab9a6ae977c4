/*
 * Plays generated and broken sound files through the shared Audio object and checks its state, its
 * log and the sound itself. SDL's disk driver writes the output to a file, which the tests search
 * for the tone's bytes. The driver is chosen through environment variables, so a test opens the
 * device itself, before or after asking for sounds.
 */
#include "engine/platform/Audio.h"

#include <cstdlib>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A WAV file of one 16-bit channel whose bytes are all `level`.
std::string makeWave(int samples, char level) {
    // Takes the low bytes of the number as they lie in memory, which matches WAV's byte order on a
    // little-endian machine.
    const auto bytes = [](int number, int width) { return std::string(reinterpret_cast<const char*>(&number), width); };
    const int rate = 44100;
    const int size = samples * 2;
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus the samples. 4410 samples give 8820 bytes, a tenth
    // of a second.
    return "RIFF" + bytes(36 + size, 4) + "WAVEfmt " + bytes(16, 4) + bytes(1, 2) + bytes(1, 2) + bytes(rate, 4) +
           bytes(rate * 2, 4) + bytes(2, 2) + bytes(16, 2) + "data" + bytes(size, 4) + std::string(size, level);
}

class AudioTest : public EngineTest {
protected:
    // With both bytes of a sample equal, the tone is one repeated byte, so a search finds it at
    // odd and even offsets alike.
    static constexpr char kLevel = 0x11;

    AudioTest() {
        FileSystem::instance().setRoot(m_folder.path());
        m_folder.write("tone.wav", makeWave(4410, kLevel));
    }
    // Runs before m_folder is destroyed, so the device lets go of its output file first.
    ~AudioTest() override { m_audio.closeDevice(); }

    /// SDL's "disk" driver is a device that plays into a file.
    void openDevice(const char* driver) {
        // SDL reads these when audio starts, so they must be set before openDevice(); the 1
        // replaces what an earlier test left.
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", (m_folder.path() / "heard").c_str(), 1);
        m_audio.openDevice();
    }

    // Searches the output again on each turn, since the device writes it in real time on another
    // thread. A run of 100 bytes is enough, and silence cannot match it.
    bool comesToBeHeard() {
        return runUntil([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return m_folder.read("heard").find(std::string(100, kLevel)) != std::string::npos;
        });
    }

    Audio& m_audio = Audio::instance();
    TempFolder m_folder;
};

class AudioOnAnyDeviceTest : public AudioTest, public testing::WithParamInterface<const char*> {};

TEST_P(AudioOnAnyDeviceTest, OnlyPausedMusicResumes) {
    openDevice(GetParam());
    m_audio.playMusic("tone.wav", true);
    EXPECT_TRUE(m_audio.isMusicPlaying());
    m_audio.pauseMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying());
    m_audio.resumeMusic();
    EXPECT_TRUE(m_audio.isMusicPlaying());

    // Pausing stopped music must not leave something for resumeMusic() to start.
    m_audio.stopMusic();
    m_audio.pauseMusic();
    m_audio.resumeMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying());
}

TEST_P(AudioOnAnyDeviceTest, AMissingFileIsAnErrorAndPlaysNothing) {
    openDevice(GetParam());
    EXPECT_NE(m_audio.playEffect("tone.wav"), 0u);
    EXPECT_EQ(m_audio.playEffect("pop.ogg"), 0u);
    m_audio.playMusic("loop.ogg", true);

    EXPECT_FALSE(m_audio.isMusicPlaying());
    EXPECT_THAT(m_sounds, ElementsAre("tone.wav"));
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("pop.ogg"), HasSubstr("loop.ogg")));
}

// No SDL driver is called "absent", so opening fails there, and the same expectations must hold
// without a device.
INSTANTIATE_TEST_SUITE_P(Devices, AudioOnAnyDeviceTest, testing::Values("disk", "absent"),
                         [](const auto& each) { return std::string(each.param); });

TEST_F(AudioTest, HavingNoDeviceTakesOneLine) {
    openDevice("absent");
    m_audio.playEffect("tone.wav");
    EXPECT_THAT(m_log.lines(), ElementsAre(HasSubstr("No audio device")));
}

TEST_F(AudioTest, AMalformedSoundIsReportedOnce) {
    openDevice("disk");
    m_folder.write("broken.ogg", "not a sound at all");
    EXPECT_EQ(m_audio.playEffect("broken.ogg"), 0u);
    // The second failure still returns 0 but must add no line to the log.
    EXPECT_EQ(m_audio.playEffect("broken.ogg"), 0u);
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("broken.ogg")));
}

TEST_F(AudioTest, AnEffectReachesTheDevice) {
    openDevice("disk");
    m_audio.playEffect("tone.wav");
    EXPECT_TRUE(comesToBeHeard());
}

TEST_F(AudioTest, OpeningTheDeviceCatchesUpWithWhatWasAskedBefore) {
    m_folder.write("broken.ogg", "not a sound at all");
    m_audio.preloadEffect("broken.ogg");
    m_audio.playMusic("tone.wav", true);
    openDevice("disk");
    EXPECT_THAT(m_log.takeErrors(), ElementsAre(HasSubstr("broken.ogg")));
    EXPECT_TRUE(comesToBeHeard());
}

TEST_F(AudioTest, PausedMusicIsHeardAgainAfterTheDeviceWasSuspended) {
    openDevice("disk");
    m_audio.playMusic("tone.wav", true);
    m_audio.pauseMusic();
    m_audio.suspendDevice();
    m_audio.resumeDevice();
    // Resuming the device must not undo the pause that was asked for before it was suspended.
    EXPECT_FALSE(m_audio.isMusicPlaying());

    m_audio.resumeMusic();
    EXPECT_TRUE(m_audio.isMusicPlaying());
    EXPECT_TRUE(comesToBeHeard());
}

}  // namespace
