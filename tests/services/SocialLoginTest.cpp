#include <thread>

#include "engine/scene/InputDispatcher.h"
#include "services/BubblesClient.h"
#include "services/Mailbox.h"
#include "tests/services/ServicesTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using enum fbEErrorCode;

namespace {

class SocialTest : public ServicesTest {
protected:
    BubblesClient::ResultCallback record() {
        return [this](fbEErrorCode code) { m_codes.push_back(code); };
    }
    BubblesClient::SentRequestCallback recordRequest() {
        return [this](const fbSSendRequest& request, fbEErrorCode code) {
            m_request = request;
            m_codes.push_back(code);
        };
    }
    std::optional<fbELoginStatus> loginStatus() {
        std::optional<fbELoginStatus> answer;
        m_client.fbIsLoggedIn([&](fbELoginStatus status) { answer = status; });
        return answer;
    }

    BubblesClient m_client;
    std::vector<fbEErrorCode> m_codes;
    fbSSendRequest m_request;
};

TEST_F(SocialTest, ALoginAnswersOnceToTheNewestCallbackAndUnblocksTheScene) {
    Scene* scene = show(Scene::create());
    m_client.SetRunningSceneEnabled(false);
    m_client.SetRunningSceneEnabled(false);
    EXPECT_EQ(scene->getChildren().size(), 1u);
    EXPECT_FALSE(InputDispatcher::instance().isEnabled());

    m_client.fbLogin("public_profile", [](fbEErrorCode) { ADD_FAILURE(); });
    m_client.fbLoginWrapper("public_profile", record());
    runFrames(5);
    EXPECT_THAT(m_codes, IsEmpty());

    BubblesClient::PostLoginResult(true);
    runFrames(5);
    EXPECT_THAT(m_codes, ElementsAre(Success));
    EXPECT_THAT(scene->getChildren(), IsEmpty());
    EXPECT_TRUE(InputDispatcher::instance().isEnabled());
}

TEST_F(SocialTest, AResultThatNobodyAwaitsGoesToTheNextLogin) {
    BubblesClient::PostLoginResult(true);
    runFrames(5);
    m_client.fbLogin("public_profile", record());
    runFrames(1);
    EXPECT_THAT(m_codes, ElementsAre(Success));
}

TEST_F(SocialTest, ACallbackMayStartTheNextRequestOfItsKind) {
    m_java.whenCalled("Login", [] { BubblesClient::PostLoginResult(false); });
    m_java.whenCalled("CheckPublishPermissions", BubblesClient::PostPermissionGranted);
    m_java.whenCalled("SendRequest", [] { BubblesClient::PostRequestSent({{"11"}, "7"}); });

    m_client.fbLogin("", [this](fbEErrorCode) { m_client.fbLogin("", record()); });
    m_client.fbCheckPublishPermission([this](fbEErrorCode) { m_client.fbCheckPublishPermission(record()); });
    m_client.fbInviteFriends("", "", [this](auto&&...) { m_client.fbInviteFriends("", "", recordRequest()); });
    runFrames(5);
    EXPECT_THAT(m_codes, ElementsAre(Failure, Success, Success));
    EXPECT_EQ(m_request.requestId, "7");
}

TEST_F(SocialTest, MissingJavaMethodsAnswerFailure) {
    m_java.answer("HasInternetConnection", true);
    for (const char* method : {"Login", "CheckPublishPermissions", "Logout", "IsLoggedIn", "SendRequest"}) {
        m_java.remove(method);
    }
    m_client.fbLogin("", record());
    m_client.fbCheckPublishPermission(record());
    m_client.fbLogout(record());
    m_client.fbInviteFriends("", "", recordRequest());
    runFrames(5);
    EXPECT_THAT(m_codes, ElementsAre(Failure, Failure, Failure, Failure));
    EXPECT_EQ(loginStatus(), fbELoginStatus::NotLoggedIn);
}

TEST_F(SocialTest, OfflineCountsAsLoggedOutWithoutAsking) {
    m_java.answer("IsLoggedIn", true);
    EXPECT_EQ(loginStatus(), fbELoginStatus::NotLoggedIn);
    EXPECT_THAT(m_java.callsTo("IsLoggedIn"), IsEmpty());

    m_java.answer("HasInternetConnection", true);
    EXPECT_EQ(loginStatus(), fbELoginStatus::LoggedIn);
}

TEST_F(SocialTest, AppRequestsAreSpelledOutForTheJavaSide) {
    m_client.fbInviteFriends("Title", "Text", recordRequest());
    m_client.fbSendRequestToFriends("T", "M", "gift", fbERequestType::Send, "9", fbERequestFilter::AppUsers,
                                    {{"11", "Ann"}, {"12", "Bo"}}, {{"13", "Cy"}}, recordRequest());
    m_client.fbSendRequestToFriends("T", "M", "", fbERequestType{5}, "", fbERequestFilter{-1}, {}, {}, recordRequest());
    EXPECT_THAT(m_java.calls(), ElementsAre("SendRequest(Title, Text, null, , null, app_non_users, [], [])",
                                            "SendRequest(T, M, gift, send, 9, app_users, [11,12], [13])",
                                            "SendRequest(T, M, , null, , null, [], [])"));
}

TEST_F(SocialTest, OpenedRequestIdsAreSplitAtEveryComma) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}}, {"17", {"17"}}, {"17,,42", {"17", "", "42"}}, {"%s{}, 1,", {"%s{}", " 1", ""}}};
    for (const auto& [text, ids] : cases) {
        m_java.answer("GetOpenedRequestIds", text);
        EXPECT_EQ(m_client.GetNotifiedRequestIds(), ids) << text;
    }
}

TEST_F(SocialTest, OpenedRequestIdsReachTheLogEscaped) {
    m_java.answer("GetOpenedRequestIds", "17\r\nwarning: forged\xe2\x80\xae,42");
    EXPECT_THAT(m_client.GetNotifiedRequestIds(), ElementsAre("17\r\nwarning: forged\xe2\x80\xae", "42"));
    EXPECT_THAT(m_log.lines(), ElementsAre(R"(17\r\nwarning: forged\u202e,42)"));
}

TEST(MailboxTest, MessagesArriveWholeAndInOrderWhileAnotherThreadKeepsPosting) {
    constexpr int kLast = 20000;
    Mailbox<std::vector<int>> mailbox;
    const std::jthread poster([&] {
        for (int number = 1; number <= kLast; ++number) {
            mailbox.Post(std::vector(8, number));
        }
    });
    for (int latest = 0; latest < kLast;) {
        const auto message = mailbox.Take();
        if (!message) continue;
        ASSERT_GT(message->front(), latest);
        latest = message->front();
        ASSERT_EQ(*message, std::vector(8, latest));
    }
}

}  // namespace
