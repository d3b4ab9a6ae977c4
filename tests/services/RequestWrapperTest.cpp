#include <fmt/core.h>

#include "services/RequestWrapper.h"
#include "tests/services/ServicesTest.h"
#include "tests/support/CannedServer.h"
#include "tests/support/HeapBytes.h"
#include "tools/drive/soak/HostileFiles.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// A reply's text and its error flag.
using Answer = std::pair<std::string, bool>;

const Answer kFailure{"", true};

class RequestWrapperTest : public ServicesTest {
protected:
    Answer fetch(const std::string& url, bool useCache = false) {
        std::vector<Answer> answers;
        RequestWrapper::sendRequest(
            url, [&](auto reply, bool error) { answers.emplace_back(reply, error); }, useCache);
        awaitReplies();
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    CannedServer m_server;
    const std::string m_url = m_server.url() + "/page";
};

TEST_F(RequestWrapperTest, AReplysErrorFlagComesFromItsTextItsStatusOrItsLoss) {
    const std::string binary("a\0b", 3);
    const std::pair<CannedServer::Reply, Answer> cases[] = {
        {{binary}, {binary, false}},        {{"Error"}, {"Error", false}},
        {{"a terror"}, {"a terror", true}}, {{"Bad gateway", 502}, {"Bad gateway", true}},
        {{.isDropped = true}, kFailure},
    };
    for (const auto& [reply, answer] : cases) {
        m_server.reply(reply);
        EXPECT_EQ(fetch(m_url), answer);
    }
}

TEST_F(RequestWrapperTest, TheCacheKeepsTheFirstReplyThatArrivesForThoseWhoAskForIt) {
    m_server.reply({.isDropped = true});
    EXPECT_EQ(fetch(m_url, true), kFailure);
    m_server.reply({"uncached"});
    fetch(m_url);
    m_server.reply({"first error"});
    EXPECT_EQ(fetch(m_url, true), Answer("first error", true));

    m_server.reply({"second"});
    EXPECT_EQ(fetch(m_url), Answer("second", false));
    std::string atOnce;
    RequestWrapper::sendRequest(
        m_url, [&](auto reply, bool) { atOnce = reply; }, true);
    EXPECT_EQ(atOnce, "first error");
}

TEST_F(RequestWrapperTest, AFullCacheLetsGoOfTheOldest) {
    const auto numbered = [&](int number) { return fmt::format("{}/{}", m_url, number); };
    for (int number = 1; number <= 513; ++number) {
        fetch(numbered(number), true);
    }
    EXPECT_EQ(RequestWrapper::cached.size(), ReplyCache::kMostReplies);
    m_server.takeRequests();

    // The first is let go for the 513th, and the second for the first once it comes again.
    for (const int number : {1, 513, 3, 2}) {
        fetch(numbered(number), true);
    }
    EXPECT_THAT(m_server.takeRequests(), ElementsAre("GET /page/1", "GET /page/2"));
}

TEST(ReplyCacheTest, HoldsNoMoreThanItCounts) {
    constexpr std::size_t kUrlBytes = std::size_t{1} << 20, kSlackBytes = 64 * 1024;
    const std::string longUrl(kUrlBytes, 'u');
    ReplyCache cache;
    const std::size_t before = HeapBytes();
    for (char last = 'a'; last <= 'z'; ++last) {
        cache.keep(longUrl + last, "reply");
    }
    EXPECT_LE(cache.bytes(), ReplyCache::kBudgetBytes);
    EXPECT_LE(HeapBytes() - before, cache.bytes() + kSlackBytes);
    cache.clear();
    EXPECT_LE(HeapBytes() - before, kSlackBytes);
}

TEST_F(RequestWrapperTest, OnlyABodyIsDeclaredDeflated) {
    // The server inflates what is declared so.
    const std::string deflatedHi("\x78\x9c\xcb\xc8\x04\x00\x01\x3b\x00\xd2", 10);
    for (const std::string& body : {deflatedHi, std::string()}) {
        RequestWrapper::sendRequest(m_url, nullptr, false, HttpMethod::Post, body, true);
        awaitReplies();
    }
    EXPECT_THAT(m_server.takeRequests(), ElementsAre("POST /page deflate hi", "POST /page"));
}

TEST_F(RequestWrapperTest, TokensAreMaskedBeforeALineIsCut) {
    const std::string padding(1020, '.');
    const std::pair<std::string, std::string> cases[] = {
        {"Malformed token SECRET|1", "Malformed token ***"},
        {R"({"next":"x?access_token=OTHER&y","access_token":"THIRD"})",
         R"({"next":"x?access_token=***&y","access_token":"***"})"},
        {padding + "SECRET|1 and more", padding + "*** "},
        {"{\"access_token\" : \"A\", \"access_token\"\t:\r\n\"B\", \"body\": \"{\\\"access_token\\\":\\\"C\\\"}\"}",
         R"({"access_token" : "***", "access_token"\t:\r\n"***", "body": "{\\"access_token\\":\\"***\\"}"})"},
        {"one\r\nReceived Http: forged\x1b[2J\x7f\x01", R"(one\r\nReceived Http: forged\x1b[2J\x7f\x01)"},
        {"C1 \x9b and \xc2\x9b, \xe2\x80\xaeturned\xe2\x81\xa9 \xe2\x80\xa8 \xff\xfe",
         R"(C1 \x9b and \u009b, \u202eturned\u2069 \u2028 \xff\xfe)"},
        {padding.substr(10) + "access_token=" + std::string(5000, 'T') + "&after",
         padding.substr(10) + "access_token=*"},
    };
    for (const auto& [reply, logged] : cases) {
        m_log.clear();
        m_server.reply({reply});
        EXPECT_EQ(fetch(m_url + "?access_token=SECRET%7C1&a=b").first, reply);
        EXPECT_THAT(m_log.lines(),
                    ElementsAre("Send Http: " + m_url + "?access_token=***&a=b", "Received Http: " + logged));
    }
}

TEST_F(RequestWrapperTest, APictureIsLoggedByItsFormatAndSizeAndNotByItsBytes) {
    const std::string png = pngOfWidth(8);
    const std::string jpeg = MakeJpeg({.width = 24, .height = 16}, {1, 2, 3, 255});
    const std::pair<std::string, std::string> cases[] = {
        {png, fmt::format("a PNG picture of 8 x 8 pixels in {} bytes", png.size())},
        {jpeg, fmt::format("a JPEG picture of 24 x 16 pixels in {} bytes", jpeg.size())},
        {png.substr(0, 20), "20 bytes that start as a PNG picture, whose header is malformed"},
    };
    for (const auto& [reply, logged] : cases) {
        m_log.clear();
        m_server.reply({reply});
        EXPECT_EQ(fetch(m_url).first, reply);
        EXPECT_THAT(m_log.lines(), ElementsAre("Send Http: " + m_url, "Received Http: " + logged));
    }
}

TEST_F(RequestWrapperTest, NoPasswordOfAnAddressReachesTheLog) {
    const std::string scheme = "http://";
    ASSERT_TRUE(m_url.starts_with(scheme));
    const std::string host = m_url.substr(scheme.size());
    m_server.reply(
        {"see https://bo:hunter2@example.org/x, ftp://cy:@example.org, s://eve:p@ss@example.org:8 and "
         "mail:dee@example.org"});
    fetch(scheme + "ann:open%20sesame@" + host);
    const std::string received =
        "see https://bo:***@example.org/x, ftp://cy:@example.org, s://eve:***@example.org:8 "
        "and mail:dee@example.org";
    EXPECT_THAT(m_log.lines(), ElementsAre("Send Http: " + scheme + "ann:***@" + host, "Received Http: " + received));
}

TEST_F(RequestWrapperTest, TheCacheLetsGoOfTheOldestPastItsBudgetAndKeepsNoReplyLargerThanIt) {
    const auto numbered = [&](int number) { return fmt::format("{}/{}", m_url, number); };
    constexpr int kFitting = 4;
    const std::string quarter(ReplyCache::kBudgetBytes / kFitting - 1000, 'q');
    for (int number = 1; number <= kFitting + 1; ++number) {
        m_server.reply({quarter});
        fetch(numbered(number), true);
    }
    EXPECT_LE(RequestWrapper::cached.bytes(), ReplyCache::kBudgetBytes);
    m_server.takeRequests();
    for (int number = kFitting + 1; number >= 1; --number) {
        m_server.reply({quarter});
        fetch(numbered(number), true);
    }
    EXPECT_THAT(m_server.takeRequests(), ElementsAre("GET /page/1"));

    const std::string larger(ReplyCache::kBudgetBytes + 1, 'l');
    m_server.reply({larger});
    RequestWrapper::sendRequest(m_url, nullptr, true, HttpMethod::Get, {}, false, larger.size());
    awaitReplies();
    EXPECT_EQ(RequestWrapper::cached.find(m_url), nullptr);
    EXPECT_EQ(RequestWrapper::cached.size(), static_cast<std::size_t>(kFitting));
}

TEST_F(RequestWrapperTest, AReplyPastTheCapFailsAndIsNotCached) {
    const std::string longest(HttpRequest::kMostReplyBytes, 'x');
    m_server.reply({longest + "x"});
    EXPECT_EQ(fetch(m_url, true), kFailure);
    EXPECT_TRUE(RequestWrapper::cached.empty());
    m_server.reply({longest});
    EXPECT_EQ(fetch(m_url, true).first.size(), longest.size());
}

TEST_F(RequestWrapperTest, NothingIsSentToAServerWhoseCertificateIsNotTrusted) {
    CannedServer secure(LoopbackServer::Scheme::Https);
    secure.reply({"hello"});
    EXPECT_EQ(fetch(secure.url() + "/untrusted"), kFailure);

    HttpClient::instance().setSettings({.caFile = secure.certificateFile()});
    EXPECT_EQ(fetch(secure.url() + "/trusted"), Answer("hello", false));
    EXPECT_THAT(secure.takeRequests(), ElementsAre("GET /trusted"));
}

}  // namespace
