/*
 * Launches the real application and follows it from the splash to the menu, into the background
 * and back, and through the import of an older installation's database. Whatever start-up reads,
 * such as stored values or the environment, has to be in place before the launch.
 */
#include <sqlite3.h>

#include <cstdlib>

#include "engine/platform/Audio.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/shell/SplashScene.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "tests/screens/shell/ShellTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::IsSupersetOf;

namespace {

using StartUpTest = ShellTest;

TEST_F(StartUpTest, TheSplashGivesWayToTheMenuAfterHalfASecond) {
    store().setBool("isRatingShownInCurrGame", true);
    store().setInt("Total_Game_Score", 1234);
    ASSERT_TRUE(launch(make<AppDelegate>()));
    // The two waits stand on either side of the half second: 0.45 is still the splash, 0.6 is
    // already the menu.
    runSeconds(0.45);
    EXPECT_NE(Running<SplashScene>(), nullptr);
    runSeconds(0.15);
    EXPECT_NE(Running<WelcomeScreen>(), nullptr);

    // Stored as true before the launch, so false shows that start-up has reset it.
    EXPECT_FALSE(store().getBool("isRatingShownInCurrGame", true));
    EXPECT_TRUE(store().getBool("Is_DB_Opened"));
    EXPECT_EQ(SharedMembers::getInstance()->GetTotalScore(), 1234);
    // Other calls may be among these, and their order is left open.
    EXPECT_THAT(m_java.calls(), IsSupersetOf({"showAdPopup()", "hideAdPopup()", "trackScreen(WelcomeScreen)"}));
}

TEST_F(StartUpTest, TheBackgroundHoldsTheFramesAndTheMusic) {
    LaunchToMenu();
    enterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_FALSE(Audio::instance().isMusicPlaying());
    enterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(Audio::instance().isMusicPlaying());
}

TEST_F(StartUpTest, AnImportedColourBlindSettingGetsItsOwnBubbles) {
    const TempFolder device;
    sqlite3* database = nullptr;
    // SQLite takes an empty file for a new database, so the table can be created in it directly.
    sqlite3_open(device.write("data/data/fennick.android/databases/AdditionalDataBase.db", "").c_str(), &database);
    sqlite3_exec(database, "CREATE TABLE DataTable(blind); INSERT INTO DataTable VALUES('true')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(database);
    // Tells the import where to look, and so has to be set before the launch.
    setenv("QUILLET_LEGACY_ROOT", device.path().c_str(), 1);
    // The import copies the databases into the folder of the saves.
    const TempFolder saves;
    store().open(saves.path() / "saves.db");

    LaunchToMenu();
    // The environment belongs to the whole process, and a later test's launch would otherwise look
    // for this folder.
    unsetenv("QUILLET_LEGACY_ROOT");

    ASSERT_TRUE(store().getBool("ColorBlind"));
    // Compares the texture behind a frame with the one cached for the chosen bubbles image, which
    // shows that the frames were loaded from that image.
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("none.png")->getTexture(),
              TextureCache::instance().find(SharedFiles::getInstance()->GetBubblesImage()));
    // Closed while the folder of its file is still in scope.
    store().close();
}

}  // namespace
