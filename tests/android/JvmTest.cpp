// Runs the native library against stand-ins for the app's Java classes, in a real virtual machine.
#include <gmock/gmock.h>
#include <jni.h>

#include <chrono>
#include <thread>

#include "android/StartUp.h"
#include "engine/app/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/DecodingWorker.h"
#include "engine/scene/Scheduler.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/Dpad.h"
#include "services/GameCenter.h"
#include "services/OpenURL.h"
#include "services/ZandrilCrossPromotion.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing::ElementsAre;

// The virtual machine is never taken down, and keeps pointers where the leak checker does not look.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern to a line: the leak checker passes over a leak when a pattern matches a frame of
    // the stack that allocated it.
    return "leak:libjvm\nleak:libjava\nleak:libjimage\nleak:libzip\n";
}

namespace {

constexpr const char* kTestApp = "fennick/quillet/TestApp";

/// The virtual machine's check of JNI usage prints its warnings through this.
jint JNICALL failOnWarning(FILE*, const char* format, va_list arguments) {
    // Stands in for vfprintf, so it takes the same arguments and returns the full length of the
    // message, even where the text shown is cut to 1023 characters.
    char text[1024];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    ADD_FAILURE() << text;
    return length;
}

/// Does what the phone does up to the start-up hook. A process gets only one virtual machine.
void startApp() {
    // The option fields are pointers to non-const char, so the strings are arrays rather than
    // literals. They must last until the virtual machine has been created.
    char classPath[] = "-Djava.class.path=" QUILLET_TEST_APP;
    char checkJni[] = "-Xcheck:jni";
    char printHook[] = "vfprintf";
    JavaVMOption options[] = {
        {classPath, nullptr}, {checkJni, nullptr}, {printHook, reinterpret_cast<void*>(failOnWarning)}};
    // JNI_FALSE means that an unrecognised option makes creation fail instead of being passed
    // over.
    JavaVMInitArgs settings{JNI_VERSION_1_6, std::size(options), options, JNI_FALSE};
    JavaVM* machine = nullptr;
    JNIEnv* env = nullptr;
    // A failed ASSERT leaves startApp at once, so the steps below never run with a null
    // environment.
    ASSERT_EQ(JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env), &settings), JNI_OK);

    // AllocObject makes the activity without running any of its constructors.
    QuilletStartUp(env, env->AllocObject(env->FindClass("fennick/quillet/BubbleActivity")));
    ASSERT_TRUE(callJava({kTestApp, "loadLibrary", "(Ljava/lang/String;)V"}, {QUILLET_LIBRARY}));
}

// Shares one virtual machine among its tests, while each test gets a fresh log capture. Since the
// Java side lives on from test to test, TearDown empties its record of calls and checks that no
// object is still held.
class JvmTest : public testing::Test {
protected:
    static void SetUpTestSuite() { startApp(); }

    void TearDown() override {
        takeCalls();
        // Comes before the count, because objects waiting in the pool may still hold references to
        // Java objects.
        drainAutoreleasePool();
        EXPECT_EQ(callJava({kTestApp, "countHeldObjects", "()I"}), JavaValue(0)) << "references were not released";
    }

    // Also empties the record, so each expectation covers only the calls made since the last one.
    static std::string takeCalls() { return callJavaFor<std::string>({kTestApp, "takeCalls", "()Ljava/lang/String;"}); }

    /// Runs frames until an answer from another thread has made `condition` true.
    static bool await(const std::function<bool()>& condition) {
        using namespace std::chrono;
        // Gives up after 30 seconds, so a lost answer fails the test instead of hanging it. The
        // step of 0 lets the scheduler run without moving its time on.
        for (const auto limit = steady_clock::now() + 30s; steady_clock::now() < limit;) {
            Scheduler::instance().step(0);
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    /// The code that the callback of `call` gets, on this thread.
    static std::optional<fbEErrorCode> codeFrom(const std::function<void(BubblesClient::ResultCallback)>& call) {
        // Stays empty if no answer comes in time, and then equals no code that a test expects.
        std::optional<fbEErrorCode> answer;
        // The thread's id is taken here, on the caller's side, and compared inside the callback,
        // so an answer delivered on a Java thread fails the test.
        call([&, gameThread = std::this_thread::get_id()](fbEErrorCode code) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            answer = code;
        });
        await([&] { return answer.has_value(); });
        return answer;
    }

    LogCapture m_log;
    AdmobHelper& m_ads = *AdmobHelper::getInstance();
    BubblesClient& m_client = *BubblesClient::getInstance();
};

TEST_F(JvmTest, TheStartUpHookMakesTheApplication) {
    // Nothing in the test makes an application; it must already be there from startApp.
    EXPECT_NE(Application::current(), nullptr);
}

TEST_F(JvmTest, CallsReachTheirMethodsWithTheirArguments) {
    m_ads.showAds();
    m_ads.hideAd();
    m_ads.removeAds();
    m_ads.loadFullScreenAdPopup();
    m_ads.moreGamesClicked();
    // Reaches Java under another name, as rateUsClicked.
    OpenURL::OpenGameURL();
    OpenURL::OpenMarket("store/quillet");
    EXPECT_EQ(takeCalls(),
              "showAdPopup()\nhideAdPopup()\nremoveAds()\nloadFullScreenAdPopup()\nmoreGamesClicked()\n"
              "rateUsClicked()\nopenMarket(store/quillet)\n");

    GameCenter::reportScore(900);
    GameCenter::reportLevel(20);
    GameCenter::submitScoreForAchieve(-20);
    GameCenter::ShowLeaderBoards();
    GameCenter::ShowAchievements();
    EXPECT_EQ(takeCalls(),
              "submitScore(900)\nsubmitLevel(20)\nsubmitScoreForAchieve(-20)\nshowLeaderBoard()\nshowAchievements()\n");

    Analytics& analytics = *Analytics::getInstance();
    // The emoji lies outside the 16-bit range. JNI's own string functions use a modified UTF-8
    // that writes it as two surrogates, so it survives only if the text is converted properly.
    analytics.setUser("Zoë 😀");
    // The byte 0xFF can't occur in UTF-8, and must arrive as the replacement character instead of
    // upsetting the virtual machine.
    analytics.trackScreen("not UTF-8: \xFF");
    analytics.trackEvent("a", "b", "c");
    analytics.trackEvent("a", "b", "c", 3);
    EXPECT_EQ(takeCalls(),
              "setUser(Zoë 😀)\ntrackScreen(not UTF-8: \uFFFD)\ntrackEvent(a, b, c)\ntrackEvent(a, b, c, 3)\n");

    m_client.fbShare(0);
    // Java takes these in another order than the struct has them: action, object type, then
    // namespace.
    m_client.fbShare("a", "b", "c", {.appNamespace = "space", .action = "share", .objectType = "score"});
    EXPECT_EQ(takeCalls(), "ShareOnFacebook(My Palomet Score is 0!)\nShareOnFacebook(a, b, c, share, score, space)\n");
}

TEST_F(JvmTest, ResultsComeBack) {
    EXPECT_EQ(AdmobHelper::getBannerHeight(), 50);
    EXPECT_TRUE(m_client.buisInstallFromUpdate());
    // The same check of wide characters in the other direction, from a Java string to UTF-8.
    EXPECT_EQ(m_client.fbAccessToken(), "é😀");
    EXPECT_EQ(m_client.fbAppId(), "");
    EXPECT_THAT(m_client.GetNotifiedRequestIds(), ElementsAre("17", "42"));
    EXPECT_EQ(codeFrom([&](auto done) { m_client.fbLogout(done); }), fbEErrorCode::Success);

    std::optional<fbELoginStatus> status;
    m_client.fbIsLoggedIn([&](fbELoginStatus answer) { status = answer; });
    // There is no await before this, so the status must have been answered within the call itself.
    EXPECT_EQ(status, fbELoginStatus::LoggedIn);
    // Java exceptions are logged under this prefix, so an empty list shows that none was raised
    // along the way.
    EXPECT_THAT(m_log.linesWith("Java:"), testing::IsEmpty());
}

TEST_F(JvmTest, OffersAreReadFromTheirObjectsAndReportedOn) {
    ZandrilCrossPromotion& promotion = *ZandrilCrossPromotion::getInstance();
    EXPECT_TRUE(promotion.hasAdForUnit("starter"));
    EXPECT_FALSE(promotion.hasAdForUnit("button"));

    // The offer is answered once its picture is decoded, off this thread.
    std::optional<std::pair<bool, SPromotionalAd>> answer;
    // Copies the offer, which is passed by reference, so that it can be looked at after the
    // callback has returned.
    const auto record = [&answer](bool hasOffer, const SPromotionalAd& offer) { answer.emplace(hasOffer, offer); };
    const auto awaitOffer = [&answer] {
        return await([&answer] {
            // await steps only the scheduler, so the condition hands over the decoded pictures
            // itself before it looks for the answer.
            DecodingWorker::instance().deliverPictures();
            return answer.has_value();
        });
    };
    promotion.adForUnit("starter", true, 0, record);
    ASSERT_TRUE(awaitOffer());
    ASSERT_TRUE(answer->first);
    // A copy, as the loop below resets the answer while this offer has been passed on to several
    // calls.
    const SPromotionalAd ad = answer->second;
    EXPECT_EQ(ad.link, "");
    EXPECT_EQ(ad.buttonSprite, nullptr);
    EXPECT_TRUE(promotion.showButtonAd(ad));
    promotion.adShown(ad);
    promotion.adClicked(ad);
    promotion.openLink(ad);
    promotion.adDissmissed();
    promotion.extraDelay();
    // Each call that is given the offer names the same title and unit, which shows that what was
    // read from Java leads back to the right offer.
    EXPECT_EQ(takeCalls(),
              "adForUnit(starter, true)\nshowButtonAd(Kites, starter)\nadShown(Kites, starter)\n"
              "adClicked(Kites, starter)\nopenLink(Kites, starter)\nadDissmissed()\nextraDelay()\n");

    for (const bool flag : {true, false}) {
        // Without the reset, awaitOffer would return at once with the answer of the round before.
        answer.reset();
        promotion.gameResumed(flag, record);
        ASSERT_TRUE(awaitOffer());
        // Having no offer is an answer too: the callback still comes, with false.
        EXPECT_EQ(answer->first, flag);
    }
    promotion.setPromotionalAdsEnabled(true);
    EXPECT_TRUE(promotion.getPromotionalAdsEnabled());

    SVersionUpdateData update;
    ASSERT_TRUE(promotion.getVersionUpdateData(update));
    // FieldsAre goes by the order of declaration and needs a value for every field, so a field
    // added to the struct must be added here.
    EXPECT_THAT(update, testing::FieldsAre("More levels", "store/quillet", true));
    EXPECT_THAT(m_log.linesWith("Java:"), testing::IsEmpty());
}

TEST_F(JvmTest, AnswersFromAnotherThreadReachTheGameThread) {
    // The first argument steers the Java side: it grants, refuses or, in a later test, throws.
    EXPECT_EQ(codeFrom([&](auto done) { m_client.fbLogin("grant", done); }), fbEErrorCode::Success);
    EXPECT_EQ(codeFrom([&](auto done) { m_client.fbLogin("refuse", done); }), fbEErrorCode::Failure);
    EXPECT_EQ(codeFrom([&](auto done) { m_client.fbCheckPublishPermission(done); }), fbEErrorCode::Success);

    bool hasAdClosed = false;
    m_ads.showFullScreenAdPopup([&] { hasAdClosed = true; });
    // The callback must not run inside the call; it waits for a later step of the scheduler.
    EXPECT_FALSE(hasAdClosed);
    EXPECT_TRUE(await([&] { return hasAdClosed; }));

    std::unique_ptr<DpadKey> key;
    callJava({"fennick/puzzle/BubblesActivity", "pressKey", "(II)V"}, {2, 9});
    // Take gives null until the key has arrived. The condition stores what it takes, so the key
    // that ends the wait is the one examined below.
    ASSERT_TRUE(await([&] { return (key = dpadChanged.Take()) != nullptr; }));
    EXPECT_THAT(*key, testing::FieldsAre(2, 9));
}

TEST_F(JvmTest, TheOutcomeOfAnAppRequestArrivesWhole) {
    // The title picks the outcome on the Java side. In the last case the request succeeds but its
    // details are null, which must read as an empty result.
    const std::tuple<const char*, fbEErrorCode, fbSSendRequest> cases[] = {
        {"sent", fbEErrorCode::Success, {{"11", "", "12"}, "7"}},
        {"cancelled", fbEErrorCode::Failure, {}},
        {"nulls", fbEErrorCode::Success, {}},
    };
    for (const auto& [title, code, expected] : cases) {
        fbSSendRequest sent;
        // Fits the two-part answer to the one-part callback of codeFrom. The request is stored
        // before done is called, so it is complete by the time codeFrom returns.
        const auto invite = [&](BubblesClient::ResultCallback done) {
            m_client.fbInviteFriends(title, "Hi", [&sent, done](const fbSSendRequest& request, fbEErrorCode result) {
                sent = request;
                done(result);
            });
        };
        EXPECT_EQ(codeFrom(invite), code);
        EXPECT_THAT(sent, testing::FieldsAre(expected.recipientIds, expected.requestId));
        EXPECT_EQ(takeCalls(), fmt::format("SendRequest({}, Hi, null, , null, app_non_users, [], [])\n", title));
    }
}

TEST_F(JvmTest, WhatIsMissingOrThrowsIsLoggedAndGivesNoAnswer) {
    EXPECT_FALSE(callJava({"fennick/quillet/Absent", "run", "()V"}));
    // The method exists, but returns a string. JNI looks methods up by their whole signature, so
    // asking for an int finds nothing.
    EXPECT_FALSE(callJava({kTestApp, "takeCalls", "()I"}));
    // The exception is turned into a Failure for the callback, so the caller isn't left waiting.
    EXPECT_EQ(codeFrom([&](auto done) { m_client.fbLogin("throw", done); }), fbEErrorCode::Failure);
    EXPECT_THAT(m_log.linesWith("Java:"),
                ElementsAre(testing::HasSubstr("ClassNotFoundException"), testing::HasSubstr("NoSuchMethodError"),
                            testing::HasSubstr("no such permission")));
    // An exception left pending would spoil the next JNI call, so a plain call must still work
    // after the three failures.
    EXPECT_EQ(AdmobHelper::getBannerHeight(), 50);
}

TEST_F(JvmTest, AnExceptionsDescriptionIsLoggedEscapedAndMasked) {
    m_log.clear();
    // The message holds a line break, a terminal escape, a character that reverses the direction
    // of text, and a URL with a password.
    codeFrom([&](auto done) { m_client.fbLogin("a\nwarning: forged\x1b[2J\u202e https://ann:pw@h", done); });
    EXPECT_THAT(
        m_log.linesWith("Java:"),
        ElementsAre(testing::EndsWith(R"(no such permission: a\nwarning: forged\x1b[2J\u202e https://ann:***@h)")));
}

}  // namespace
