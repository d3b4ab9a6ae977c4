/*
 * Checks that settings changed through SharedMembers reach the store's file, and that sounds,
 * image names and screen constants follow the settings of the moment. The fixture holds references
 * to process-wide singletons, so it resets nothing itself: the defaults come from the empty store
 * that EngineTest leaves. Each test changes a setting, the store or the director's screen and then
 * asks the same objects again, so a value kept from an earlier call would fail it.
 */
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "shared/Sounds.h"
#include "shared/StoreKeys.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class SettingsTest : public EngineTest {
protected:
    SharedMembers& m_members = *SharedMembers::getInstance();
    const SharedFiles& m_files = *SharedFiles::getInstance();
    const SharedConstants& m_constants = *SharedConstants::getInstance();
};

TEST_F(SettingsTest, StartAtTheirDefaultsAndReachTheFileAtOnce) {
    const TempFolder folder;
    store().open(folder.path() / "store");
    EXPECT_TRUE(m_members.GetIfSound());
    EXPECT_TRUE(m_members.GetIfMusic());
    EXPECT_EQ(m_members.GetCurrGameType(), 1);
    EXPECT_EQ(m_members.GetCurrentOpenLevel(), 1);

    m_members.SetCurrGameType(3);
    m_members.SetIfSound(false);

    // A second store on the same path, opened while the first is still open, can read only what is
    // already in the file, so the setters must not wait for a close.
    KeyValueStore nextRun;
    nextRun.open(folder.path() / "store");
    EXPECT_FALSE(nextRun.getBool("isSound", true));
    EXPECT_EQ(nextRun.getInt("currGameType"), 3);
    EXPECT_TRUE(m_members.GetIfMusic());
}

TEST_F(SettingsTest, SoundAndMusicEachFollowTheirOwnSwitch) {
    const std::string effect = m_files.GetShootingSound();
    const std::string music = m_files.GetMainBackgroundMusic();
    m_members.SetIfSound(false);
    PlayEffect(effect);
    PlayMusic(music);
    PlayMusic(music);
    EXPECT_THAT(m_sounds, ElementsAre(music)) << "music that is playing must not start over";

    m_sounds.clear();
    // Without this stop the track would still count as playing, and PlayMusic below would add
    // nothing even with the music switch ignored.
    StopMusic();
    m_members.SetIfSound(true);
    m_members.SetIfMusic(false);
    PlayEffect(effect);
    PlayMusic(music);
    EXPECT_THAT(m_sounds, ElementsAre(effect));
}

TEST_F(SettingsTest, ColorBlindArtIsChosenAtEveryCall) {
    EXPECT_STREQ(m_files.GetBubblesImage(), "bubble_animations_l320_480.png");
    EXPECT_STREQ(m_files.GetBlastsImage(), "ptc_sp.png");
    EXPECT_STREQ(m_files.GetBlastsPlist(), "bubble_animations_l320_480.plist");

    store().setBool(StoreKeys::kColorBlind, true);
    EXPECT_STREQ(m_files.GetBubblesImage(), "bubble_animations_l320_480_wm.png");
    EXPECT_STREQ(m_files.GetBlastsImage(), "bubble_animations_l320_480_wm.png");
    EXPECT_STREQ(m_files.GetBlastsPlist(), "bubble_animations_l320_480_wm.plist");
}

TEST_F(SettingsTest, ConstantsFollowTheScreenAndTheBallWidth) {
    // The diagonal of 1024 x 768 is 1280 pixels: at 160 dpi that is 8 inches, at 161 about 7.95,
    // just under the limit.
    director().setScreen({1024, 768}, 160);
    EXPECT_EQ(m_constants.getScreenSizeType(), 1) << "exactly eight inches is large";
    director().setScreen({1024, 768}, 161);
    EXPECT_EQ(m_constants.getScreenSizeType(), 0);

    director().setScreen({480, 800}, 160);
    EXPECT_EQ(m_constants.GetMinMovigPixels(), 4);

    // The expected ratio is 1.2 times the ball width: 1.2 x 48 = 57.6.
    m_members.SetBallWidth(48);
    EXPECT_FLOAT_EQ(m_constants.GetBallPathSpeed(), 0.0005f);
    EXPECT_FLOAT_EQ(m_constants.GetPTRatio(), 57.6f);
}

}  // namespace
