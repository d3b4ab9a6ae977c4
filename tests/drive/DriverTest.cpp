/*
 * Runs short scripts against a toy application and checks what they print, what they leave in the
 * store and how they fail. The toy writes its first random draw, its touches and its move to the
 * background into the key-value store, and the scripts read them back with "get". A key that was
 * not written prints as null, which is how the tests tell that something has not happened yet. The
 * application is launched only by a command that needs it, so scripts that just set and get never
 * start it.
 */
#include "tools/drive/Driver.h"

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr Rgba kOrange{255, 128, 0, 255};

/// The lower half of the screen. It writes what happens to it into the store, where a script can read it.
struct Pad : ColorLayer {
    Pad() : ColorLayer(kOrange) {
        setName("pad");
        setContentSize({720, 640});
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    TouchClaim onTouchBegan(Point) override { return TouchClaim::Swallow; }
    void onTouchEnded(Point at) override {
        KeyValueStore::instance().setString("touch", fmt::format("{:.0f},{:.0f}", at.x, at.y));
    }
    // Logs an error instead of storing a value, so that the "back" command shows that an error in
    // the log fails the script.
    void onKeyReleased(KeyCode) override { logError("missing.png: no such file"); }
};

struct Toy : Application {
    // A seed of the application's own, which the driver's has to override.
    Toy() { seedRandom(99); }
    bool applicationDidFinishLaunching() override {
        KeyValueStore::instance().setInt("draw", randomInt());
        Director::instance().runWithScene(Scene::create(makeAutoreleased<Pad>()));
        return true;
    }
    void applicationDidEnterBackground() override { KeyValueStore::instance().setBool("saved", true); }
    void applicationWillEnterForeground() override {}
};

struct ToyDriver : Driver {
    explicit ToyDriver(DriverSettings settings = {}) : Driver(std::move(settings)) {}
    RefPtr<Application> MakeApplication() override { return make<Toy>(); }
};

TEST(DriverTest, TheStoreIsReachedWithoutALaunch) {
    // The toy stores "draw" as it launches, so the null at the end shows that no launch took
    // place.
    ToyDriver driver;
    EXPECT_EQ(driver.Run(R"(# A comment, then a blank line.

        set a int -3
        set b bool true
        set c double 0.25
        set d string {"count": 5}
        get a
        get b
        get c
        get d
        get draw)"),
              "-3\ntrue\n0.25\n{\"count\": 5}\nnull\n");
}

TEST(DriverTest, GesturesReachTheScreen) {
    // A drag stores the point where it ends. Pressing a node by its name touches its centre, which
    // is 360,320 for a pad of 720 x 640.
    EXPECT_EQ(ToyDriver().Run("tap 10 20\nget touch\ndrag 1 2 30 40\nget touch\npress pad\nget touch"),
              "10,20\n30,40\n360,320\n");
}

TEST(DriverTest, TheSeedDecidesTheGameWhateverTheApplicationSeeds) {
    // Waiting for no time is enough to launch the toy, which "get" alone would not do.
    const auto draw = [](std::uint32_t seed) { return ToyDriver({.seed = seed}).Run("wait 0\nget draw"); };
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

TEST(DriverTest, TheEndOfTheScriptClosesTheWindow) {
    const TempFolder folder;
    // The two runs that share this folder share a store. "saved" is still null while the first
    // script runs, is written as its end closes the window, and is found by the second run; the
    // last driver has no such folder and finds nothing.
    const DriverSettings settings{.device = {.dataFolder = folder.path()}};
    EXPECT_EQ(ToyDriver(settings).Run("wait 1\nget saved"), "null\n");
    EXPECT_EQ(ToyDriver(settings).Run("get saved"), "true\n");
    EXPECT_EQ(ToyDriver().Run("get saved"), "null\n");
}

TEST(DriverTest, AFailureGivesItsReason) {
    LogCapture log;
    ToyDriver driver;
    // A condition that never holds, so that the wait has to give up by itself.
    driver.AddCommand({"hang", "", [&](Arguments&) { driver.WaitFor("a miracle", [] { return false; }); }});
    const std::pair<const char*, const char*> cases[] = {
        {"fly", "unknown command 'fly'"}, {"tap 1", "missing"},       {"tap 1 x", "'x' is not a number"},
        {"tap 1 2 3", "too many"},        {"wait -1", "range"},       {"wait nan", "not a number"},
        {"set a long 1", "'long'"},       {"set a int 1.5", "'1.5'"}, {"press nothing", "'nothing'"},
        {"back", "missing.png"},          {"hang", "stalled"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_THAT([&] { driver.Run(line); }, ThrowsMessage<DriveError>(HasSubstr(reason))) << line;
    }
    // Only the "back" case logs an error, through the pad; the other failures reach the caller as
    // exceptions alone.
    EXPECT_EQ(log.takeErrors().size(), 1u);
}

TEST(DriverTest, AScreenshotShowsTheScreenUpright) {
    const TempFolder folder;
    ToyDriver().Run("screenshot " + (folder.path() / "a shot.png").string());

    const auto shot = Image::decode(folder.read("a shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getSize(), Director::kDefaultScreen);
    // Rows of the picture count from the top, while the pad fills the lower 640 points of the
    // screen. Row 639 is therefore the last black one and row 640 the first orange one, and a
    // picture upside down would swap them.
    EXPECT_EQ(shot->at(10, 639), withOpacity(kBlack, kOpaque));
    EXPECT_EQ(shot->at(10, 640), kOrange);
}

}  // namespace
