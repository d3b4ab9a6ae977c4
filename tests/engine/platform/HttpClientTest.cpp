#include "engine/platform/HttpClient.h"

#include <latch>

#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

void echo(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/missing") response.status = 404;
    if (request.path == "/drop") return LoopbackServer::drop(response);
    if (request.path == "/redirect") return response.set_redirect(request.get_param_value("to"));
    response.body = request.method + " " + request.target + request.get_header_value("X-Note") + request.body;
}

class HttpClientTest : public EngineTest {
protected:
    HttpResponse fetch(HttpRequest request) {
        std::vector<HttpResponse> replies;
        m_client.send(std::move(request), [&, gameThread = std::this_thread::get_id()](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            replies.push_back(response);
        });
        EXPECT_TRUE(replies.empty());
        awaitReplies();
        EXPECT_EQ(replies.size(), 1u);
        return replies.at(0);
    }

    HttpClient& m_client = HttpClient::instance();
    LoopbackServer m_server{echo};
};

TEST_F(HttpClientTest, CarriesMethodAddressHeadersAndEveryByte) {
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(fetch({HttpMethod::Get, m_server.url() + "//me?x=1"}).body, "GET //me?x=1");
    EXPECT_EQ(fetch({HttpMethod::Post, m_server.url() + "/feed", bytes, {"X-Note: !"}}).body, "POST /feed!" + bytes);
    EXPECT_EQ(fetch({HttpMethod::Post, m_server.url() + "/empty"}).body, "POST /empty");
    EXPECT_EQ(fetch({HttpMethod::Delete, m_server.url() + "/7"}).body, "DELETE /7");
    EXPECT_EQ(fetch({.url = m_server.url() + "/redirect?to=/moved"}).body, "GET /moved");
}

TEST_F(HttpClientTest, AnErrorPageArrivesButDoesNotSucceed) {
    const HttpResponse response = fetch({.url = m_server.url() + "/missing"});
    EXPECT_TRUE(response.arrived());
    EXPECT_FALSE(response.succeeded());
    EXPECT_EQ(response.body, "GET /missing");
}

TEST_F(HttpClientTest, BrokenRepliesAndOtherProtocolsFailWithoutQuotingTheAddress) {
    const TempFolder folder;
    const std::string file = "file://" + folder.write("secret", "text").string();
    const std::string withoutScheme = m_server.url().substr(std::size("http://") - 1) + "/secret";
    for (const std::string& url : {m_server.url() + "/drop?secret", file, m_server.url() + "/redirect?to=" + file,
                                   withoutScheme, std::string()}) {
        SCOPED_TRACE(url);
        const HttpResponse response = fetch({.url = url});
        EXPECT_FALSE(response.arrived());
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
        EXPECT_THAT(response.error, Not(HasSubstr("secret")));
    }
}

TEST_F(HttpClientTest, VerifiesTheCertificateAndTheHostName) {
    const LoopbackServer server(echo, LoopbackServer::Scheme::Https);
    EXPECT_FALSE(fetch({.url = server.url()}).arrived());

    m_client.setSettings({.caFile = server.certificateFile()});
    EXPECT_TRUE(fetch({.url = server.url()}).succeeded());
    const std::string port = server.url().substr(server.url().rfind(':'));
    EXPECT_FALSE(fetch({.url = "https://localhost" + port}).arrived());
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndHoldsNothingElseUp) {
    std::latch released(1);
    const LoopbackServer silent([&](const httplib::Request&, httplib::Response&) { released.wait(); });
    const auto abandoned = std::make_shared<bool>();
    m_client.send({.url = silent.url()}, [abandoned](const HttpResponse&) { ADD_FAILURE() << "was cancelled"; });

    std::vector<int> statuses;
    const auto note = [&](const HttpResponse& response) { statuses.push_back(response.status); };
    m_client.send({.url = m_server.url()}, note);
    m_client.setSettings({.timeout = 50ms});
    m_client.send({.url = silent.url()}, note);
    while (statuses.size() < 2) {
        runFrames(1);
    }
    EXPECT_THAT(statuses, testing::UnorderedElementsAre(200, 0));

    m_client.cancelAll();
    released.count_down();
    EXPECT_EQ(abandoned.use_count(), 1);
}

}  // namespace
