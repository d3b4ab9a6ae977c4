#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "services/TokenMask.h"
#include "services/UrlEncoding.h"

namespace {

struct Case {
    std::string_view text;
    std::string_view masked;
};

TEST(TokenMaskTest, SecretsThatStartInOnePlaceAreHiddenToTheFurthestEnd) {
    const Case cases[] = {
        {R"({"access_token":"abcdef"})", R"({"access_token":"***"})"},
        {"x?access_token=abcdef&y", "x?access_token=***&y"},
        {"https://user:abcdef@host/", "https://user:***@host/"},
        {"https://user:abc@host/", "https://user:***@host/"},
        {"abc:def@host and abcabc", "***:def@host and ***"},
        // A token that holds the label, inside a value that runs on.
        {"access_token=abcaccess_token=zz", "access_token=***"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text, "access_token=abc"), masked) << text;
    }
}

TEST(TokenMaskTest, APasswordIsHiddenInEveryFormOfAnAddress) {
    const Case cases[] = {
        {"https://user:pw@host/x", "https://user:***@host/x"},
        {R"({"next":"https:\/\/user:pw@host\/x"})", R"({"next":"https:\/\/user:***@host\/x"})"},
        {"u=https%3A%2F%2Fuser%3Apw%40host%2Fx&v=1", "u=https%3A%2F%2Fuser%3A***%40host%2Fx&v=1"},
        {"u=https%3a%2f%2fuser%3apw%40host%2fx", "u=https%3a%2f%2fuser%3a***%40host%2fx"},
        {"u=https%3A%2F%2Fuser%3Ap%40ss%40host", "u=https%3A%2F%2Fuser%3A***%40host"},
        {"see //user:pw@host/x", "see //user:***@host/x"},
        // No password, or no host after one.
        {"//user:@host //user@host //user:pw/x mail:dee@host", "//user:@host //user@host //user:pw/x mail:dee@host"},
        {"%2F%2Fuser%3A%40host", "%2F%2Fuser%3A%40host"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text, ""), masked) << text;
    }
}

TEST(TokenMaskTest, AHeldTokenIsHiddenInEachFormThatTheGameSendsOrAReplyQuotes) {
    const std::string token = "EA/b+c\"d%e";
    const std::string encoded = PercentEncode(token);
    const std::string forms[] = {
        token, encoded, PercentEncode(encoded), R"(EA/b+c\"d%e)", R"(EA\/b+c\"d%e)", "EA%2fb%2bc%22d%25e",
    };
    HoldAccessToken(token);
    for (const std::string& form : forms) {
        EXPECT_EQ(MaskSecrets("quoted " + form + " here", ""), "quoted *** here") << form;
    }

    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    for (const std::string& form : forms) {
        engine::log("{} and {}", form, MaskedForLog(form, 100));
    }
    engine::setLogSink(previous);
    EXPECT_THAT(lines, testing::Each("*** and ***"));
}

}  // namespace
