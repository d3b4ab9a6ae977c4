/*
 * Sends real requests from the shared HttpClient to servers on this machine and checks the
 * replies, the errors and the thread they come back on. Most tests go through fetch(), which sends
 * one request and waits for its one callback; the servers' handlers run on other threads
 * meanwhile. Redirects, certificates, size caps and timeouts each get servers that behave
 * accordingly. The last test checks that ThreadSanitizer still sees races in such handlers.
 */
#include "engine/platform/HttpClient.h"

#include <fmt/core.h>

#include <atomic>
#include <latch>

#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr std::size_t kFewBytes = 1000;
constexpr int kFound = 302;

// Answers with what it received, so that a test can compare the whole request in one string. A 404
// is given the same body, while a drop or a redirect returns early. A redirect takes its target
// and status from the query, with 302 when no status is given.
void echo(const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/missing") response.status = 404;
    if (request.path == "/drop") return LoopbackServer::drop(response);
    if (request.path == "/redirect") {
        const std::string status = request.get_param_value("status");
        return response.set_redirect(request.get_param_value("to"), status.empty() ? kFound : std::stoi(status));
    }
    response.body = request.method + " " + request.target + request.get_header_value("X-Note") + request.body;
}

class HttpClientTest : public EngineTest {
protected:
    // Turns the asynchronous send() into a call that returns the reply. The callback writes to
    // locals by reference, so it must have run before this returns; awaitReplies() sees to that.
    HttpResponse fetch(HttpRequest request) {
        std::vector<HttpResponse> replies;
        m_client.send(std::move(request), [&, gameThread = std::this_thread::get_id()](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            replies.push_back(response);
        });
        // The callback must not run inside send(), even for a request that fails at once.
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
    // The doubled slash and the query must reach the server unchanged.
    EXPECT_EQ(fetch({HttpMethod::Get, m_server.url() + "//me?x=1"}).body, "GET //me?x=1");
    // The header's value "!" lands between the address and the body, and the body keeps its zero
    // byte.
    EXPECT_EQ(fetch({HttpMethod::Post, m_server.url() + "/feed", bytes, {"X-Note: !"}}).body, "POST /feed!" + bytes);
    EXPECT_EQ(fetch({HttpMethod::Post, m_server.url() + "/empty"}).body, "POST /empty");
    EXPECT_EQ(fetch({HttpMethod::Delete, m_server.url() + "/7"}).body, "DELETE /7");
}

TEST_F(HttpClientTest, AnErrorPageArrivesButDoesNotSucceed) {
    // The server did answer, so arrived() holds and the body is kept; the 404 alone makes
    // succeeded() false.
    const HttpResponse response = fetch({.url = m_server.url() + "/missing"});
    EXPECT_TRUE(response.arrived());
    EXPECT_FALSE(response.succeeded());
    EXPECT_EQ(response.body, "GET /missing");
}

TEST_F(HttpClientTest, BrokenRepliesAndOtherProtocolsFailWithoutQuotingTheAddress) {
    const TempFolder folder;
    const std::string file = "file://" + folder.write("secret", "text").string();
    // std::size counts the literal's closing zero, so 8 - 1 = 7 characters are cut off and the
    // address starts at the host.
    const std::string withoutScheme = m_server.url().substr(std::size("http://") - 1) + "/secret";
    for (const std::string& url : {m_server.url() + "/drop?secret", file, m_server.url() + "/redirect?to=" + file,
                                   withoutScheme, std::string()}) {
        SCOPED_TRACE(url);
        const HttpResponse response = fetch({.url = url});
        EXPECT_FALSE(response.arrived());
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
        // The word stands in the query, the file name or the path of the addresses above, so an
        // error that quoted one of them would show it.
        EXPECT_THAT(response.error, Not(HasSubstr("secret")));
    }
}

TEST_F(HttpClientTest, VerifiesTheCertificateAndTheHostName) {
    const LoopbackServer server(echo, LoopbackServer::Scheme::Https);
    EXPECT_FALSE(fetch({.url = server.url()}).arrived());

    // The same server is accepted once its certificate is given as the authority, so the refusal
    // above came from the certificate.
    m_client.setSettings({.caFile = server.certificateFile()});
    EXPECT_TRUE(fetch({.url = server.url()}).succeeded());
    // Keeps the colon and the port, which leads to the same server under a host name that its
    // certificate does not cover.
    const std::string port = server.url().substr(server.url().rfind(':'));
    EXPECT_FALSE(fetch({.url = "https://localhost" + port}).arrived());
}

/// Counts the requests that reach it.
class CountingServer {
public:
    // The handler holds `this`, so the object must stay where it was built; its atomic member
    // already rules out copying and moving.
    explicit CountingServer(LoopbackServer::Scheme scheme)
        : m_server(
              [this](const httplib::Request& request, httplib::Response& response) {
                  ++m_requests;
                  echo(request, response);
              },
              scheme) {}

    std::string url(const std::string& target) const { return m_server.url() + target; }
    // Reads and clears the count in one step, so the next case starts from zero.
    int takeRequests() { return m_requests.exchange(0); }
    const LoopbackServer& server() const { return m_server; }

private:
    // Declared before the server, so that it exists before a handler can run and outlives the
    // server. It is atomic because handlers count on the server's threads.
    std::atomic<int> m_requests = 0;
    LoopbackServer m_server;
};

TEST_F(HttpClientTest, RedirectsLeadToHttpsAloneAndNeverTakeASecretToAnotherOrigin) {
    CountingServer secure(LoopbackServer::Scheme::Https);
    CountingServer other(LoopbackServer::Scheme::Https);
    CountingServer plain(LoopbackServer::Scheme::Http);
    m_client.setSettings({.caFile = secure.server().certificateFile()});
    struct Case {
        std::string from;
        std::string to;
        bool keepsToItsOrigin;
        int status;
        std::string body;
    };
    // After a 302 the POST goes on as a GET without its body, while a 307 repeats both method and
    // body. A request that keeps to its origin may move within it but not to the other port. Plain
    // HTTP is refused as a target, even when the request began there.
    const Case cases[] = {
        {secure.url("/redirect"), "/moved", false, 302, "GET /moved"},
        {secure.url("/redirect"), "/moved", true, 307, "POST /moved" + std::string(kFewBytes, 't')},
        {secure.url("/redirect"), other.url("/moved"), false, 302, "GET /moved"},
        {secure.url("/redirect"), other.url("/moved"), true, 307, ""},
        {secure.url("/redirect"), other.url("/moved"), true, 302, ""},
        {secure.url("/redirect"), plain.url("/moved"), false, 307, ""},
        {plain.url("/redirect"), "/moved", false, 302, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.from + " to " + test.to);
        const std::string target = test.from + "?to=" + test.to + "&status=" + std::to_string(test.status);
        HttpRequest request{HttpMethod::Post, target, std::string(kFewBytes, 't')};
        request.keepsToItsOrigin = test.keepsToItsOrigin;
        const HttpResponse response = fetch(request);
        EXPECT_EQ(response.body, test.body);
        // An empty expected body marks a redirect that must be refused.
        EXPECT_EQ(response.arrived(), !test.body.empty());
        // A redirect that is not followed sends nothing on.
        const int requests = secure.takeRequests() + other.takeRequests() + plain.takeRequests();
        EXPECT_EQ(requests, response.arrived() ? 2 : 1);
    }
}

/// Sends `bytes` in pieces, with `claimed` as its length, or without a length when it is 0. A reply that claims more
/// than it has breaks off at its end.
void serveBytes(httplib::Response& response, std::size_t bytes, std::size_t claimed) {
    static constexpr std::size_t kPiece = 64 * 1024;
    // The library calls this after the handler has returned, so `bytes` is captured by value. The
    // offset must be below `bytes`, or the subtraction would wrap around.
    const auto provide = [bytes](std::size_t offset, httplib::DataSink& sink) {
        const std::string piece(std::min(kPiece, bytes - offset), 'x');
        return sink.write(piece.data(), piece.size());
    };
    if (claimed == 0) {
        response.set_chunked_content_provider("text/plain", [=](std::size_t offset, httplib::DataSink& sink) {
            if (offset < bytes) return provide(offset, sink);
            // Without a length, done() is what tells the client that the reply is complete.
            sink.done();
            return true;
        });
    } else {
        response.set_content_provider(claimed, "text/plain",
                                      [=](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // Returning false while the claimed length is still
                                          // unmet makes the server break off the connection.
                                          return offset < bytes && provide(offset, sink);
                                      });
    }
}

TEST_F(HttpClientTest, AReplyPastItsCapFailsWhateverItsLengthSays) {
    // An endless reply stands for one of this length, which it never reaches.
    constexpr std::size_t kEndless = std::size_t{1} << 30;
    const LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
        serveBytes(response, std::stoull(request.get_param_value("bytes")),
                   std::stoull(request.get_param_value("claimed")));
    });
    struct Case {
        std::size_t bytes;
        std::size_t claimed;
        std::size_t mostBytes;
        bool arrives;
    };
    // The cap itself is allowed: 1000 bytes pass and 1001 fail, with or without a stated length. A
    // claim above the cap fails even if only 1000 bytes would follow. With a claim of 1000, the
    // client stops there however much the server has to send.
    const Case cases[] = {
        {kFewBytes, kFewBytes, kFewBytes, true},
        {kFewBytes, 0, kFewBytes, true},
        {kFewBytes + 1, 0, kFewBytes, false},
        {kFewBytes + 1, kFewBytes + 1, kFewBytes, false},
        {kFewBytes, kEndless, kFewBytes, false},
        {kEndless, kFewBytes, kFewBytes, true},
        {kEndless, 0, HttpRequest::kMostReplyBytes, false},
        {kEndless, kEndless, HttpRequest::kMostReplyBytes, false},
    };
    for (const auto& [bytes, claimed, mostBytes, arrives] : cases) {
        SCOPED_TRACE(fmt::format("{} bytes, {} claimed", bytes, claimed));
        HttpRequest request{.url = fmt::format("{}/?bytes={}&claimed={}", server.url(), bytes, claimed)};
        request.mostBytes = mostBytes;
        const HttpResponse response = fetch(request);
        EXPECT_EQ(response.arrived(), arrives);
        EXPECT_EQ(response.isTooLong, !arrives);
        // A refused reply hands over none of its bytes. Otherwise the stated length limits the
        // body: an endless reply that claims 1000 gives 1000, and with no claim the size is
        // `bytes`.
        EXPECT_EQ(response.body.size(), arrives ? std::min(bytes, claimed ? claimed : bytes) : 0);
        if (!arrives) {
            EXPECT_THAT(response.error, HasSubstr(std::to_string(mostBytes)));
        }
    }
}

TEST_F(HttpClientTest, AReplyThatStallsHalfwayTimesOut) {
    // Declared before the server, so that it outlives the handler waiting on it.
    std::latch released(1);
    const LoopbackServer stalling([&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kFewBytes, "text/plain", [&](std::size_t, std::size_t, httplib::DataSink& sink) {
            // One byte of the promised 1000 arrives, so the timeout has to cover the body as well
            // as the wait for a first answer.
            sink.write("{", 1);
            released.wait();
            return false;
        });
    });
    m_client.setSettings({.timeout = 50ms});
    EXPECT_FALSE(fetch({.url = stalling.url()}).arrived());
    // Lets the blocked handler finish before the server is destroyed.
    released.count_down();
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndHoldsNothingElseUp) {
    std::latch released(1);
    const LoopbackServer silent([&](const httplib::Request&, httplib::Response&) { released.wait(); });
    // The callback holds a second reference, so the use count tells whether the client still keeps
    // the callback.
    const auto abandoned = std::make_shared<bool>();
    m_client.send({.url = silent.url()}, [abandoned](const HttpResponse&) { ADD_FAILURE() << "was cancelled"; });

    std::vector<int> statuses;
    const auto note = [&](const HttpResponse& response) { statuses.push_back(response.status); };
    m_client.send({.url = m_server.url()}, note);
    // Set after the first two requests were sent: the one to be cancelled must still be waiting at
    // the end, and the next one must time out.
    m_client.setSettings({.timeout = 50ms});
    m_client.send({.url = silent.url()}, note);
    while (statuses.size() < 2) {
        runFrames(1);
    }
    // The live server's 200 and the timed-out request's 0 may come in either order.
    EXPECT_THAT(statuses, testing::UnorderedElementsAre(200, 0));

    // Must come before the latch is released, or the abandoned request could get its answer and
    // run its callback.
    m_client.cancelAll();
    released.count_down();
    // Only the local reference is left, so cancelling destroyed the callback and did not merely
    // skip it.
    EXPECT_EQ(abandoned.use_count(), 1);
}

}  // namespace

#if defined(__SANITIZE_THREAD__)
namespace {

/// ThreadSanitizer's code for a process in which it has found a race.
constexpr int kRaceFoundStatus = 66;

/// A handler writes what the main thread reads meanwhile, with nothing to order them, and the process ends.
[[noreturn]] void RaceWithAHandler() {
    constexpr auto kLongestWait = 10s;
    {
        // Volatile, so that each turn of the wait reads it again.
        volatile int answers = 0;
        // Volatile does not order threads, so this write and the loop's read are a data race. An
        // atomic here would leave nothing to report.
        const LoopbackServer server([&answers](const httplib::Request&, httplib::Response&) { answers = answers + 1; });
        const std::jthread asking([url = server.url()] { httplib::Client(url).Get("/"); });
        const auto start = std::chrono::steady_clock::now();
        // The time limit ends the wait if no request gets through.
        while (answers == 0 && std::chrono::steady_clock::now() - start < kLongestWait) {
            std::this_thread::yield();
        }
    }
    // The block above has joined the client thread and destroyed the server by now. The 0 stands
    // unless ThreadSanitizer found a race and puts its own status in its place.
    std::exit(0);
}

}  // namespace
#endif

// The suppressions of the library that runs the tests' servers hide only what the library does itself, and leave its
// handlers, which are ours, checked.
TEST(LoopbackServerTest, AHandlerThatRacesWithTheMainThreadIsReportedUnderThreadSanitizer) {
#if defined(__SANITIZE_THREAD__)
    // Runs the child as a fresh start of the test program, because a bare fork would copy a
    // process that may have other threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both the exit status and the report on stderr must match, so another kind of failure in the
    // child does not pass.
    EXPECT_EXIT(RaceWithAHandler(), testing::ExitedWithCode(kRaceFoundStatus), "ThreadSanitizer: data race");
#else
    GTEST_SKIP() << "only ThreadSanitizer finds races";
#endif
}
