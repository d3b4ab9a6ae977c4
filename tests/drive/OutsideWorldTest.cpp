/*
 * Drives the game against servers on this machine and made-up answers from Java, to test how
 * scripts deal with the world outside. A scoped setting points the game at a test server, a script
 * opens a screen that sends requests, and "net" waits for the replies for at most the given
 * seconds. The tests then look at the requests received, the state printed or the picture on the
 * screen. Waiting takes real time, yet must leave the game's own course unchanged.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "screens/shell/HighScoresLayer.h"
#include "services/JavaMethods.h"
#include "tests/support/CannedServer.h"
#include "tests/support/ScopedSetting.h"
#include "tools/drive/GameDriver.h"
#include "tools/drive/soak/HostileFiles.h"
#include "tools/drive/soak/HostileGame.h"
#include "ui/WebSprite.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Put in front of a script; the line end after the last answer keeps the next command on a line of
// its own.
constexpr const char* kLoggedIn = R"(java HasInternetConnection true
java IsLoggedIn true
java GetAccessToken EAAtoken
java GetAppId 777
)";

DriverSettings SettingsTrusting(const std::string& caFile = "") {
    return {.device = {.assetRoot = QUILLET_BUILD_DIR}, .caFile = caFile};
}

TEST(OutsideWorldTest, AScriptSetsTheAnswersOfJavaInTheirOwnTypes) {
    GameDriver driver(SettingsTrusting());
    EXPECT_EQ(callJavaFor<bool>(java::social::kIsLoggedIn), false);
    // The rest of the line is the answer, so a text may hold spaces. The type comes from the
    // method, so "maybe" is refused below where a boolean is due.
    driver.Run("java IsLoggedIn true\njava GetAccessToken two words\njava getBannerHeight 50");
    EXPECT_EQ(callJavaFor<bool>(java::social::kIsLoggedIn), true);
    EXPECT_EQ(callJavaFor<std::string>(java::social::kGetAccessToken), "two words");
    EXPECT_EQ(callJavaFor<int>(java::activity::kGetBannerHeight), 50);
    EXPECT_EQ(callJavaFor<std::string>(java::social::kGetAppId), "");
    for (const char* wrong : {"java IsLoggedIn maybe", "java getBannerHeight tall", "java rateUsClicked 1", "java"}) {
        EXPECT_THROW(driver.Run(wrong), DriveError) << wrong;
    }
}

TEST(OutsideWorldTest, TheUpdateCheckWaitsForAServerThatTheDriverTrusts) {
    CannedServer server(LoopbackServer::Scheme::Https);
    // Version 3 leads the game to the update screen, while the version 1 of a later test leaves
    // the menu in place.
    server.reply({"<app><ver>3</ver><link>x</link><txt><l>New!</l></txt></app>"});
    const ScopedSetting host("QUILLET_WEB_HOST", server.url());
    const std::string script = "open UpdateCheck\nnet 20\nstate";

    // Without the server's certificate the connection fails before a request is sent, so the
    // server has seen none and the game stays where it was.
    EXPECT_THAT(GameDriver(SettingsTrusting()).Run(script), HasSubstr(R"("screen":"WelcomeScreen")"));
    EXPECT_THAT(server.takeRequests(), ElementsAre());
    EXPECT_THAT(GameDriver(SettingsTrusting(server.certificateFile())).Run(script),
                HasSubstr(R"("screen":"XMLScene")"));
    // Taking the requests also clears them, so this list holds those of the second run alone.
    EXPECT_THAT(server.takeRequests(), ElementsAre("GET /tovarin.xml"));
}

TEST(OutsideWorldTest, AScriptReachesTheGraphHostAsAPlayerWhoIsLoggedIn) {
    CannedServer server(LoopbackServer::Scheme::Https);
    server.reply({R"({"data":[{"user":{"id":"1001","name":"Ada"},"score":900}]})"});
    const ScopedSetting host("QUILLET_GRAPH_HOST", server.url());
    GameDriver driver(SettingsTrusting(server.certificateFile()));
    driver.Run(std::string(kLoggedIn) + "open HighScoresLayer\nnet 20");
    // The picture's address is built from the id 1001 in the first reply, so one "net" has to last
    // through a request that only another's reply brings about.
    EXPECT_THAT(server.takeRequests(),
                ElementsAre("GET //v2.2/777/scores?access_token=EAAtoken", "GET //1001/picture?type=square"));
}

TEST(OutsideWorldTest, AWaitForRepliesLastsUntilThePicturesThatCameAreDecoded) {
    constexpr int kPictureSide = 16;
    const std::string picture = MakePng(kPictureSide, kPictureSide, {1, 2, 3, 255});
    const LoopbackServer server(LoopbackServer::answerScoresAndPictures(ScoresReply(NumberedFriends(1)), picture),
                                LoopbackServer::Scheme::Https);
    const ScopedSetting host("QUILLET_GRAPH_HOST", server.url());
    GameDriver driver(SettingsTrusting(server.certificateFile()));
    driver.Run(std::string(kLoggedIn) + "open HighScoresLayer\nnet 20");
    const auto* screen = Director::instance().getRunningScreen<HighScoresLayer>();
    ASSERT_NE(screen, nullptr);
    const WebSprite* row = nullptr;
    for (const Node* child : screen->getChildren()) {
        // Keeps the first child that is a WebSprite; the cast gives null for the others.
        if (!row) row = dynamic_cast<const WebSprite*>(child);
    }
    ASSERT_NE(row, nullptr);
    // The row has the width of the served picture only once that picture is decoded and shown, so
    // the arrival of its bytes alone would not do.
    EXPECT_EQ(row->getTexture()->getContentSize().width, kPictureSide);
}

TEST(OutsideWorldTest, AScriptThatWaitsForRepliesOnAMovingScreenReplaysExactlyHoweverLongTheyTake) {
    using namespace std::chrono_literals;
    // A version older than the game's: the menu, whose buttons dance, stays.
    const auto replyAfter = [](std::chrono::milliseconds delay) {
        // The delay is captured by value because the handler is used after the call that made it
        // has returned.
        return [delay](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(delay);
            response.set_content("<app><ver>1</ver><link>x</link><txt><l>Old</l></txt></app>", "text/xml");
        };
    };
    const auto screenAfterReplies = [](std::chrono::milliseconds delay, const LoopbackServer& server) {
        const ScopedSetting host("QUILLET_WEB_HOST", server.url());
        DriverSettings settings = SettingsTrusting();
        // The same seed for both runs, so that chance cannot make their pictures differ.
        settings.seed = 7;
        GameDriver driver(settings);
        // The menu is moving before, during and after the wait. The pictures can match only if
        // replies after 20 ms and after 400 ms leave the game's clock at the same point.
        driver.Run("open menu\nwait 0.5\nopen UpdateCheck\nnet 20\nwait 0.25");
        EXPECT_FALSE(Runtime::awaitsOutside()) << delay.count();
        return driver.TakeScreenshot();
    };
    // The temporary server lives until the end of this statement, and so outlasts the run that
    // talks to it.
    const Image quick = screenAfterReplies(20ms, LoopbackServer(replyAfter(20ms)));
    const Image slow = screenAfterReplies(400ms, LoopbackServer(replyAfter(400ms)));
    ASSERT_EQ(quick.getSize(), slow.getSize());
    EXPECT_TRUE(std::ranges::equal(quick.pixels(), slow.pixels()));
}

TEST(OutsideWorldTest, AWaitForRepliesEndsWhenItsTimeIsUp) {
    using namespace std::chrono_literals;
    // Answers long after the half second that the script is willing to wait.
    LoopbackServer server([](const httplib::Request&, httplib::Response&) { std::this_thread::sleep_for(2s); });
    const ScopedSetting host("QUILLET_WEB_HOST", server.url());
    GameDriver driver(SettingsTrusting());
    // Run apart from the wait, so that the time to launch the game is not measured.
    driver.Run("open UpdateCheck");
    const auto start = std::chrono::steady_clock::now();
    driver.Run("net 0.5");
    // The limit lies between the 0.5 s asked for and the 2 s of the reply, so a wait that held on
    // for the reply would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1.5s);
    // Giving up the wait does not cancel the request.
    EXPECT_TRUE(HttpClient::instance().hasPendingRequests());
    // No frame is that quick.
    EXPECT_THROW(driver.Run("net 0.5 0"), DriveError);
}

}  // namespace
