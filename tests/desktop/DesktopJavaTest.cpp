/*
 * Checks what the phone services do when the game runs on a desktop, where there is no phone
 * behind them. Calls that carry a callback are still answered, though without success, so the game
 * never waits for good. Buttons that need the phone put a short notice on the director's overlay,
 * and calls that the game makes unprompted leave it empty. The tests read the notice back from
 * that overlay, as a player would see it.
 */
#include "desktop/DesktopJava.h"

#include "engine/render/Label.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/GameCenter.h"
#include "services/OpenURL.h"
#include "services/ZandrilCrossPromotion.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class DesktopJavaTest : public EngineTest {
protected:
    static std::string notice() {
        const Node* plate = director().getOverlay();
        // The cast is to a reference, so an overlay whose first child is no label throws instead
        // of passing for an empty notice.
        return plate ? dynamic_cast<const Label&>(*plate->getChildren().at(0)).getString() : "";
    }

    DesktopJava m_java;
    BubblesClient m_client;
    AdmobHelper m_ads;
};

TEST_F(DesktopJavaTest, EveryCallbackIsAnsweredAndNothingSucceeds) {
    std::vector<fbEErrorCode> codes;
    const auto record = [&](fbEErrorCode code) { codes.push_back(code); };
    m_client.fbLogin("public_profile", record);
    m_client.fbCheckPublishPermission(record);
    m_client.fbLogout(record);
    m_client.fbInviteFriends("", "", [&](const fbSSendRequest&, fbEErrorCode code) { record(code); });
    // The four answers above may come a frame late; the login status and the advert's callback
    // below are checked with no frame between, so they must come within the call.
    runFrames(1);
    EXPECT_EQ(codes, std::vector(4, fbEErrorCode::Failure));

    std::optional<fbELoginStatus> status;
    m_client.fbIsLoggedIn([&](fbELoginStatus answer) { status = answer; });
    EXPECT_EQ(status, fbELoginStatus::NotLoggedIn);

    bool hasGoneOn = false;
    m_ads.showFullScreenAdPopup([&] { hasGoneOn = true; });
    EXPECT_TRUE(hasGoneOn);
}

TEST_F(DesktopJavaTest, ButtonsThatNeedThePhoneSaySoForAMoment) {
    const std::pair<std::function<void()>, const char*> buttons[] = {
        {[&] { m_client.fbLogin("public_profile", nullptr); }, "Connecting"},
        {[&] { m_client.fbShare("", "", "", {}); }, "Sharing"},
        {OpenURL::OpenGameURL, "Rating"},
        {GameCenter::ShowLeaderBoards, "Leaderboards"},
        {GameCenter::ShowAchievements, "Achievements"},
        {[&] { m_ads.moreGamesClicked(); }, "More games"},
    };
    for (const auto& [button, subject] : buttons) {
        button();
        runSeconds(1);
        EXPECT_THAT(notice(), testing::StartsWith(subject));
    }
    // A notice is still up one second after its button, and gone three seconds after the last.
    runSeconds(2);
    EXPECT_EQ(notice(), "");
}

TEST_F(DesktopJavaTest, WhatTheGameDoesByItselfGetsNoNotice) {
    m_ads.showAds();
    EXPECT_EQ(AdmobHelper::getBannerHeight(), 0);
    EXPECT_FALSE(ZandrilCrossPromotion::getInstance()->hasAdForUnit("starter"));
    GameCenter::reportScore(100);
    Analytics::getInstance()->trackScreen("Levels Map");
    EXPECT_EQ(notice(), "");
}

}  // namespace
