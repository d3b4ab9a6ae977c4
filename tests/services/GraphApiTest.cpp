#include <fmt/format.h>

#include "engine/platform/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "services/BubblesClient.h"
#include "services/HostSettings.h"
#include "services/Pictures.h"
#include "services/TokenMask.h"
#include "services/UrlEncoding.h"
#include "tests/services/ServicesTest.h"
#include "tests/support/CannedServer.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Answers are compared as text, with the fields of a record in their order.

std::string describe(fbEErrorCode code) {
    return fmt::format("code {}", static_cast<int>(code));
}
std::string describe(const fbSBasicUserInfo& user) {
    return fmt::format("{}|{}|{}|{}|{}|{}|{}", user.id, user.firstName, user.lastName, user.locale, user.name,
                       user.userName, static_cast<int>(user.gender));
}
std::string describe(const fbSFriendsList& person) {
    return person.id + "|" + person.name;
}
std::string describe(const buSFriendsScoreForLevel& entry) {
    return fmt::format("{}|{}|{}", entry.userId, entry.userName, entry.score);
}
std::string describe(const fbSRequest& request) {
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", request.fromId, request.toId, request.fromName, request.toName,
                       request.data, request.requestId, request.objectId, static_cast<int>(request.actionType));
}
std::string describe(const Sprite* sprite) {
    return sprite ? fmt::format("{:.0f} wide", sprite->getContentSize().width) : "null";
}
std::string describe(const Image* image) {
    return image ? fmt::format("{} wide", image->getWidth()) : "null";
}
template <class Item>
std::string describe(const std::vector<Item>& items) {
    std::vector<std::string> texts;
    for (const Item& item : items) {
        texts.push_back(describe(item));
    }
    return fmt::format("[{}]", fmt::join(texts, ", "));
}

/// A callback for any operation.
struct Recorder {
    std::vector<std::string>& answers;

    void operator()(const auto&... parts) const {
        answers.push_back(fmt::format("{}", fmt::join(std::vector{describe(parts)...}, " ")));
    }
};

BubblesClient& client() {
    return *BubblesClient::getInstance();
}

class GraphApiTest : public ServicesTest {
protected:
    using Call = std::function<void(Recorder)>;

    GraphApiTest() {
        m_java.answer("GetAppId", "77");
        m_java.answer("GetAccessToken", "SECRET");
        HttpClient::instance().setSettings({.caFile = m_server.certificateFile()});
    }

    std::vector<std::string> answersTo(const Call& call, const CannedServer::Reply& reply) {
        RequestWrapper::cached.clear();
        m_server.reply(reply);
        std::vector<std::string> answers;
        call({answers});
        awaitReplies();
        return answers;
    }

    CannedServer m_server{LoopbackServer::Scheme::Https};
    ScopedSetting m_host{"QUILLET_GRAPH_HOST", m_server.url()};
};

constexpr const char* kPictureReply = "a picture";
constexpr const char* kFriendsReply =
    R"({"data": [{"id": "2", "name": "Bo"}, 5, {"id": 3, "name": "Cy"}], "paging": {"next": "more"}})";

struct Operation {
    const char* name;
    std::function<void(Recorder)> call;
    std::string request;
    std::string goodReply;
    std::string goodAnswer;
    std::string failedAnswer;
    /// Posts do not read their reply, so only they take a malformed one for a good one.
    bool readsReply = true;
    bool isCached = false;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

const Operation kOperations[] = {
    {.name = "MyUserInfo",
     .call = [](Recorder done) { client().fbGetMyBasicUserInfo(done); },
     .request = "GET //me?access_token=SECRET",
     .goodReply = R"({"id": "1", "first_name": "Ann", "last_name": "Lee", "locale": "en", "name": "Ann Terror",
                      "username": "al", "gender": "female"})",
     .goodAnswer = "1|Ann|Lee|en|Ann Terror|al|1 code 4",
     .failedAnswer = "||||||2 code 0",
     .isCached = true},
    {.name = "OtherUserInfo",
     .call = [](Recorder done) { client().fbGetBasicUserInfo("a/b?c", done); },
     .request = "GET //a%2Fb%3Fc",
     .goodReply = R"({"id": "2", "name": 7, "gender": "Male"})",
     .goodAnswer = "2||||||2 code 4",
     .failedAnswer = "||||||2 code 0",
     .isCached = true},
    {.name = "InvitableFriends",
     .call = [](Recorder done) { client().fbGetFriends(done); },
     .request = "GET //v2.0/me/invitable_friends?access_token=SECRET",
     .goodReply = kFriendsReply,
     .goodAnswer = "[2|Bo, |Cy]",
     .failedAnswer = "[]",
     .isCached = true},
    {.name = "PlayingFriends",
     .call = [](Recorder done) { client().fbGetPlayingFriends(done); },
     .request = "GET //v2.2/me/friends?access_token=SECRET",
     .goodReply = kFriendsReply,
     .goodAnswer = "[2|Bo, |Cy]",
     .failedAnswer = "[]",
     .isCached = true},
    {.name = "Scores",
     .call = [](Recorder done) { client().buGetFriendsHighScores(done); },
     .request = "GET //v2.2/77/scores?access_token=SECRET",
     .goodReply = R"({"data": [{"score": 5}, {"user": {"id": "2", "name": "Bo"}, "score": 1234.9}, {"score": "9"}]})",
     .goodAnswer = "[||5, 2|Bo|1234, ||0]",
     .failedAnswer = "[]"},
    {.name = "Feed",
     .call =
         [](Recorder done) {
             client().fbUploadFeed({"L", "P", "N", "C", "D", "a&link=é {}"}, done);
         },
     .request = "POST //me/feed?access_token=SECRET "
                "caption=C&message=a%26link%3D%C3%A9%20%7B%7D&description=D&name=N&picture=P&link=L",
     .goodReply = R"({"id": "8"})",
     .goodAnswer = "code 4",
     .failedAnswer = "code 0",
     .readsReply = false},
    {.name = "Requests",
     .call = [](Recorder done) { client().fbGetRequests(done); },
     .request = "GET //me/apprequests?fields=id,to,data,from,action_type,object.id&access_token=SECRET",
     .goodReply = R"({"data": [
         {"id": "a", "from": {"id": "1", "name": "Blue Sky"}, "to": {"id": "2", "name": "Bo Li"}, "data": "gift",
          "object": {"id": "9"}, "action_type": "askfor"},
         {"id": "no sender"}, {"from": {}}, {"id": "no object id", "from": {}, "object": {}},
         {"id": "b", "from": {"name": "Abcdefghijkl"}, "action_type": "ASKFOR"},
         {"id": "c", "from": {"name": "Abcdefghié"}, "action_type": "turn"},
         {"id": "d", "from": {}}]})",
     .goodAnswer = "[1|2|Blue|Bo Li|gift|a|9|2, ||Abcdefghij|||b||3, ||Abcdefghi|||c||0, |||||d||3] code 4",
     .failedAnswer = "[] code 0"},
    {.name = "DeleteRequest",
     .call = [](Recorder done) { client().fbDeleteRequest("me/permissions#", done); },
     .request = "DELETE //me%2Fpermissions%23?access_token=SECRET",
     .goodReply = "true",
     .goodAnswer = "code 4",
     .failedAnswer = "code 0"},
    {.name = "DeleteBatch",
     .call =
         [](Recorder done) {
             client().fbDeleteBatchRequest({"1_2", "\"}/"}, done);
         },
     .request = "POST / access_token=SECRET&batch=" +
                PercentEncode(R"([{"method":"DELETE","relative_url":"1_2?access_token=SECRET"},)"
                              R"({"method":"DELETE","relative_url":"%22%7D%2F?access_token=SECRET"}])"),
     .goodReply = R"([{"code": 200}, {"code": 200}])",
     .goodAnswer = "code 4",
     .failedAnswer = "code 0",
     .readsReply = false},
    {.name = "MyPicture",
     .call = [](Recorder done) { client().fbGetMyProfileImage(fbEProfileImageType::Large, done); },
     .request = "GET //me/picture?type=large&access_token=SECRET",
     .goodReply = kPictureReply,
     .goodAnswer = "8 wide",
     .failedAnswer = "null"},
    {.name = "FriendsPicture",
     .call = [](Recorder done) { client().fbGetFriendProfileImage("..", fbEProfileImageType::Square, done); },
     .request = "GET //%2E%2E/picture?type=square",
     .goodReply = kPictureReply,
     .goodAnswer = "8 wide",
     .failedAnswer = "null"},
    {.name = "PictureByAddress",
     .call = [](Recorder done) { client().buGetImageFromUrl(HostSettings::GraphUrl("/a.png"), done); },
     .request = "GET /a.png",
     .goodReply = kPictureReply,
     .goodAnswer = "8 wide",
     .failedAnswer = "null"},
};

class GraphOperationTest : public GraphApiTest, public testing::WithParamInterface<Operation> {};

TEST_P(GraphOperationTest, SendsItsRequestAndAnswersOnceWhateverTheReply) {
    const Operation& operation = GetParam();
    const std::string good = operation.goodReply == kPictureReply ? pngOfWidth(8) : operation.goodReply;

    EXPECT_THAT(answersTo(operation.call, {good}), ElementsAre(operation.goodAnswer));
    EXPECT_THAT(m_server.takeRequests(), ElementsAre(operation.request));
    EXPECT_EQ(RequestWrapper::cached.size(), operation.isCached ? 1u : 0u);

    const std::string refusal =
        R"({"error": {"message": "Malformed token SECRET"}, "data": [{"id": "1", "from": {}}]})";
    const bool sendsToken = operation.request.find("SECRET") != std::string::npos;
    EXPECT_THAT(answersTo(operation.call, {sendsToken ? refusal : R"({"error": {}})"}),
                ElementsAre(operation.failedAnswer));
    EXPECT_THAT(answersTo(operation.call, {.isDropped = true}), ElementsAre(operation.failedAnswer));
    EXPECT_THAT(answersTo(operation.call, {"[{\"data\":"}),
                ElementsAre(operation.readsReply ? operation.failedAnswer : operation.goodAnswer));
    EXPECT_THAT(m_log.linesWith("SECRET"), IsEmpty());
}

TEST_P(GraphOperationTest, ATokenLongerThanAnyRealOneIsTakenAsNone) {
    const Operation& operation = GetParam();
    std::string token;
    while (token.size() <= kMostAccessTokenBytes) {
        token += "SECRET/+ é%";
    }
    m_java.answer("GetAccessToken", token);
    EXPECT_THAT(answersTo(operation.call, {R"({"error": {"message": "Invalid OAuth access token."}})"}),
                ElementsAre(operation.failedAnswer));

    // Sent as a request is when the Java side has no token, and never logged but by its length.
    std::string withoutToken = operation.request;
    for (std::size_t at = 0; (at = withoutToken.find("SECRET", at)) != std::string::npos;) {
        withoutToken.erase(at, std::string_view("SECRET").size());
    }
    EXPECT_THAT(m_server.takeRequests(), ElementsAre(withoutToken));
    EXPECT_THAT(m_log.linesWith("SECRET"), IsEmpty());
    const bool asksForToken = withoutToken != operation.request;
    EXPECT_EQ(m_log.contains(fmt::format("is {} bytes long", token.size())), asksForToken);
}

TEST_P(GraphOperationTest, FailsAtOnceWithoutAHost) {
    const ScopedSetting noHost("QUILLET_GRAPH_HOST", "");
    std::vector<std::string> answers;
    GetParam().call({answers});
    EXPECT_THAT(answers, ElementsAre(GetParam().failedAnswer));
    EXPECT_FALSE(HttpClient::instance().hasPendingRequests());
}

INSTANTIATE_TEST_SUITE_P(Each, GraphOperationTest, testing::ValuesIn(kOperations), testing::PrintToStringParamName());

TEST_F(GraphApiTest, TheTokenHeldIsHiddenInTheReplyToARequestThatCarriesNone) {
    const std::string token = "EA/b+c\"d";
    m_java.answer("GetAccessToken", token);
    answersTo([](Recorder done) { client().buGetFriendsHighScores(done); }, {"{}"});
    const std::string quoted = fmt::format(R"({{"error":{{"message":"{} or {} or {} or EA\/b+c\"d"}}}})", token,
                                           PercentEncode(token), PercentEncode(PercentEncode(token)));
    const auto call = [](Recorder done) { client().fbGetFriendProfileImage("ann", fbEProfileImageType::Square, done); };
    m_log.clear();
    EXPECT_THAT(answersTo(call, {quoted, 400}), ElementsAre("null"));
    EXPECT_THAT(m_server.takeRequests(),
                ElementsAre("GET //v2.2/77/scores?access_token=EA%2Fb%2Bc%22d", "GET //ann/picture?type=square"));
    EXPECT_THAT(m_log.linesWith("Received Http"),
                ElementsAre(R"(Received Http: {"error":{"message":"*** or *** or *** or ***"}})"));
}

TEST_F(GraphApiTest, AScoreIsPublished) {
    answersTo([](Recorder) { client().fbPublishScore(-3); }, {"true"});
    EXPECT_THAT(m_server.takeRequests(), ElementsAre("POST //v2.2/me/scores?access_token=SECRET score=-3"));
}

TEST_F(GraphApiTest, ThreeErrorSubcodesHaveCodesOfTheirOwn) {
    for (const auto& [subcode, code] : {std::pair{463, 1}, {458, 2}, {467, 3}, {190, 0}}) {
        const std::string reply = fmt::format(R"({{"id": "1", "error": {{"error_subcode": {}}}}})", subcode);
        EXPECT_THAT(answersTo([](Recorder done) { client().fbGetMyBasicUserInfo(done); }, {reply}),
                    ElementsAre(fmt::format("||||||2 code {}", code)));
    }
}

TEST_F(GraphApiTest, AReplyWithoutAListGivesAnEmptyOne) {
    EXPECT_THAT(answersTo([](Recorder done) { client().buGetFriendsHighScores(done); }, {"{}"}), ElementsAre("[]"));
    EXPECT_THAT(answersTo([](Recorder done) { client().fbGetRequests(done); }, {"{}"}), ElementsAre("[] code 4"));
}

TEST_F(GraphApiTest, NobodysPictureIsNotAskedFor) {
    const auto call = [](Recorder done) { client().fbGetFriendProfileImage("", fbEProfileImageType::Small, done); };
    EXPECT_THAT(answersTo(call, {pngOfWidth(8)}), ElementsAre("null"));
    EXPECT_THAT(m_server.takeRequests(), IsEmpty());
}

TEST_F(GraphApiTest, AGraphHostOverPlainHttpIsRefusedAndSentNothing) {
    CannedServer plain;
    const ScopedSetting plainHost("QUILLET_GRAPH_HOST", plain.url());
    EXPECT_THAT(answersTo([](Recorder done) { client().fbGetMyBasicUserInfo(done); }, {"{}"}),
                ElementsAre("||||||2 code 0"));
    EXPECT_THAT(plain.takeRequests(), IsEmpty());
    EXPECT_TRUE(m_log.contains("QUILLET_GRAPH_HOST is refused"));
}

TEST_F(GraphApiTest, ATokenNeverFollowsARedirectToAnotherPortWhileAFriendsPictureMay) {
    constexpr int kTemporaryRedirect = 307;
    CannedServer elsewhere(LoopbackServer::Scheme::Https);
    elsewhere.reply({pngOfWidth(8)});
    const LoopbackServer redirecting(
        [&](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(elsewhere.url() + request.target, kTemporaryRedirect);
        },
        LoopbackServer::Scheme::Https);
    const ScopedSetting host("QUILLET_GRAPH_HOST", redirecting.url());

    const std::pair<Call, std::string> cases[] = {
        {[](Recorder done) { client().fbGetMyBasicUserInfo(done); }, "||||||2 code 0"},
        {[](Recorder done) { client().fbUploadFeed({}, done); }, "code 0"},
        {[](Recorder done) { client().fbDeleteBatchRequest({"1"}, done); }, "code 0"},
        {[](Recorder done) { client().fbGetMyProfileImage(fbEProfileImageType::Large, done); }, "null"},
        {[](Recorder done) { client().fbGetFriendProfileImage("ann", fbEProfileImageType::Square, done); }, "8 wide"},
    };
    for (const auto& [call, answer] : cases) {
        EXPECT_THAT(answersTo(call, {}), ElementsAre(answer));
    }
    EXPECT_THAT(elsewhere.takeRequests(), ElementsAre("GET //ann/picture?type=square"));
}

TEST_F(GraphApiTest, AnOversizedPictureFailsAndIsNotKept) {
    std::string padded = pngOfWidth(8);
    padded.resize(kMostPictureBytes + 1);
    // Each of a friend of its own, since a refused picture is not asked for again.
    const std::pair<std::string, std::string> cases[] = {{"ann", padded}, {"bob", blackPngOfSide(8000)}};
    for (const auto& [friendId, picture] : cases) {
        const auto call = [&friendId](Recorder done) {
            client().fbGetFriendProfileImage(friendId, fbEProfileImageType::Square, done);
        };
        EXPECT_THAT(answersTo(call, {picture}), ElementsAre("null"));
        EXPECT_FALSE(TextureCache::instance().findPicture(friendId));
    }
    // Each refusal is logged for its own reason alone.
    EXPECT_EQ(m_log.linesWith("longer than 2097152 bytes").size(), 1u);
    EXPECT_EQ(m_log.linesWith("8000 x 8000 pixels is refused").size(), 1u);
    EXPECT_THAT(m_log.linesWith("no PNG or JPEG"), IsEmpty());
}

}  // namespace
