#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "services/TokenMask.h"
#include "services/UrlEncoding.h"
#include "tests/support/HeapBytes.h"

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

TEST(TokenMaskTest, APasswordIsHiddenWhereverTheUrlStandardFindsAnAuthority) {
    const Case cases[] = {
        // After a scheme that browsers read so, with one slash or none, or backslashes.
        {"see https:/u:p@h/x", "see https:/u:***@h/x"},
        {"see https:u:p@h", "see https:u:***@h"},
        {"(HTTP:\\u:p@h) ws:/u:p@h wss:u:p@h ftp:\\/u:p@h", "(HTTP:\\u:***@h) ws:/u:***@h wss:u:***@h ftp:\\/u:***@h"},
        {R"(see https:\\u:p@h and https:/\u:p@h)", R"(see https:\\u:***@h and https:/\u:***@h)"},
        {R"({"next":"https:\\\\u:p@h","also":"https:\/u:p@h"})",
         R"({"next":"https:\\\\u:***@h","also":"https:\/u:***@h"})"},
        {"\\nhttps:u:p@h", "\\nhttps:u:***@h"},
        // Without a scheme, after two slashes or backslashes of any kind; one backslash before a slash is JSON's
        // escape.
        {R"(see \\u:p@h, /\u:p@h, \\/u:p@h, \/\/u:p@h)", R"(see \\u:***@h, /\u:***@h, \\/u:***@h, \/\/u:***@h)"},
        // Percent-encoded, with backslashes or one slash or none.
        {"u=https%3A%5C%5Cu%3Ap%40h&v", "u=https%3A%5C%5Cu%3A***%40h&v"},
        {"u=https%3a%2Fu%3Ap%40h&v=https%3Au%3Ap%40h", "u=https%3a%2Fu%3A***%40h&v=https%3Au%3A***%40h"},
        // Twice, as a redirect in a parameter often is.
        {"u=https%253A%252F%252Fu%253Ap%2540h%252Fx&v", "u=https%253A%252F%252Fu%253A***%2540h%252Fx&v"},
        {"u=%252f%252fu%253ap%2540h&v=https%253Au%253Ap%2540h",
         "u=%252f%252fu%253a***%2540h&v=https%253Au%253A***%2540h"},
        // Percent-encoded but for its slashes, as Python's quote() leaves them, and in JSON.
        {"u=https%3A//u%3Ap%40h/x&v", "u=https%3A//u%3A***%40h/x&v"},
        {R"({"u":"https%3A\/\/u%3Ap%40h\/x"})", R"({"u":"https%3A\/\/u%3A***%40h\/x"})"},
        {"u=//u%3Ap%40h&v=https%3A/u%3Ap%40h", "u=//u%3A***%40h&v=https%3A/u%3A***%40h"},
        // A percent-escape of the user's own is no mark of the address.
        {"https://us%3Aer:pw@h https%3A%2F%2Fus%253Aer%3Apw%40h",
         "https://us%3Aer:***@h https%3A%2F%2Fus%253Aer%3A***%40h"},
        // No authority: a scheme that is not read so or that goes on before, a path, no password or no host.
        {"foo:/u:p@h mailto:u:p@h xhttps:/u:p@h news:u:p@h sftp:/u:p@h", ""},
        {R"(see /u:p@h, u:p@h, \/u:p@h, https:/u@h, https:u:@h, https:/u:p/x@h)", ""},
        {"u=%2Fu%3Ap%40h&v=%252Fu%253Ap%2540h&w=/u%3Ap%40h&x=foo%3A/u%3Ap%40h", ""},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text, ""), masked.empty() ? text : masked) << text;
    }
}

/// The text as a JSON writer puts it in a string, escaping each slash, backslash and quote, and as some also escape the
/// characters that HTML or a query would take as their own, and those past ASCII.
std::string AsJson(std::string_view text, bool escapesMore, bool upperHex) {
    std::string json;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '/' || byte == '\\' || byte == '"') {
            json += {'\\', text[at]};
        } else if (escapesMore && std::string_view("'&=<>").find(text[at]) != std::string_view::npos) {
            json += fmt::format(fmt::runtime(upperHex ? "\\u{:04X}" : "\\u{:04x}"), byte);
        } else if (escapesMore && byte == 0xC3) {
            // The one letter past ASCII in these passwords, U+00E4.
            json += upperHex ? "\\u00E4" : "\\u00e4";
            ++at;
        } else {
            json += text[at];
        }
    }
    return json;
}

/// One way of writing an address, character by character, and what holds it.
struct AddressForm {
    std::string_view name;
    std::function<std::string(std::string_view)> write;
    std::string_view before, after;
};

std::vector<AddressForm> AddressForms() {
    static const PercentStyle ofComponents{
        .kept = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!'()*"};
    static const PercentStyle ofPython{.kept = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/"};
    return {
        {"text", [](std::string_view text) { return std::string(text); }, "see ", " here"},
        {"JSON", [](std::string_view text) { return AsJson(text, false, false); }, R"({"next":")", R"("})"},
        {"JSON, lower \\u", [](std::string_view text) { return AsJson(text, true, false); }, R"({"next":")", R"("})"},
        {"JSON, upper \\u", [](std::string_view text) { return AsJson(text, true, true); }, R"({"next":")", R"("})"},
        {"JSON quoted in JSON", [](std::string_view text) { return AsJson(AsJson(text, true, false), false, false); },
         R"({"message":"{\"next\":\")", R"(\"}"})"},
        {"percent-encoded", [](std::string_view text) { return PercentEncode(text); }, "u=", "&v=1"},
        {"percent-encoded in lower case", [](std::string_view text) { return PercentEncode(text, {.lowerHex = true}); },
         "u=", "&v=1"},
        {"as encodeURIComponent", [](std::string_view text) { return PercentEncode(text, ofComponents); },
         "u=", "&v=1"},
        {"percent-encoded twice", [](std::string_view text) { return PercentEncode(PercentEncode(text)); },
         "u=", "&v=1"},
        {"as encodeURIComponent twice, in lower case",
         [](std::string_view text) {
             return PercentEncode(PercentEncode(text, ofComponents), {.kept = ofComponents.kept, .lowerHex = true});
         },
         "u=", "&v=1"},
        {"as Python's quote()", [](std::string_view text) { return PercentEncode(text, ofPython); }, "u=", "&v=1"},
        {"as Python's quote(), in JSON",
         [](std::string_view text) { return AsJson(PercentEncode(text, ofPython), false, false); }, R"({"next":")",
         R"("})"},
    };
}

TEST(TokenMaskTest, APasswordOfAnyCharactersIsHiddenAfterAnyRunOfSlashesInEveryForm) {
    const std::string_view passwords[] = {
        "hunter2'hunter2", "a!b",   "a$b",   "a&b",  "a'b",  "a(b",       "a)b", "a*b", "a+b", "a,b", "a;b", "a=b",
        "a%2Fb",           "a%40b", "a%3Ab", "p@ss", "p:ss", "p\u00e4ss", "()",  "'",
    };
    const std::string_view slashes[] = {"https://", "https:///", "https:////", "//", "///", "////"};
    const std::vector<AddressForm> forms = AddressForms();
    for (const AddressForm& form : forms) {
        for (const std::string_view start : slashes) {
            for (const std::string_view password : passwords) {
                const std::string user = std::string(start) + "user:", host = "@host:8/x?y=1#z";
                const std::string address = form.write(user) + form.write(password) + form.write(host);
                const std::string masked = form.write(user) + "***" + form.write(host);
                EXPECT_EQ(MaskSecrets(fmt::format("{}{}{}", form.before, address, form.after), ""),
                          fmt::format("{}{}{}", form.before, masked, form.after))
                    << form.name << ": " << address;
            }
        }
    }
}

/// What RFC 3986 lets the user, the password or the host of an address hold, drawn: unreserved characters,
/// sub-delimiters and percent-escapes of any byte, and, in a password, colons.
std::string Drawn(std::mt19937& random, std::string_view characters, unsigned most) {
    constexpr unsigned kOneInAsEscape = 6;
    std::string drawn;
    for (unsigned length = 1 + random() % most; drawn.size() < length;) {
        if (random() % kOneInAsEscape == 0) {
            drawn += fmt::format("%{:02X}", random() % 256);
        } else {
            drawn += characters[random() % characters.size()];
        }
    }
    return drawn;
}

TEST(TokenMaskTest, NoPasswordOfAnyDrawnAddressShowsInAnyFormAndNothingElseIsHidden) {
    const std::string userCharacters = std::string(kUnreserved) + "!$&'()*+,;=",
                      passwordCharacters = userCharacters + ":";
    const std::string_view schemes[] = {"https", "http", "HTTPS", "Wss", "ws", "ftp"};
    const std::string_view slashesAfterScheme[] = {"", "/", "//", "///", "\\", "\\\\", "/\\", "\\/", "\\\\/"};
    const std::string_view slashesAlone[] = {"//", "///", "\\\\", "/\\", "\\/\\", "\\\\/"};
    // What is no authority: no slash or one after a scheme that browsers read otherwise or that goes on before, or
    // none at all.
    const std::string_view otherSchemes[] = {"foo:", "mailto:", "xhttps:", "news:", "sftp:", "git+https:", ""};
    const std::string_view rests[] = {"", "/x", "?q=1", "#f", ":8080/a?b=c#d"};
    const std::vector<AddressForm> forms = AddressForms();
    std::mt19937 random(32);
    const auto pick = [&](const auto& among) { return std::string(among[random() % std::size(among)]); };
    for (int trial = 0; trial < 1000; ++trial) {
        const bool hasScheme = random() % 3 != 0;
        const std::string start = hasScheme ? pick(schemes) + ":" + pick(slashesAfterScheme) : pick(slashesAlone);
        const std::string user = Drawn(random, userCharacters, 6) + ":",
                          password = Drawn(random, passwordCharacters, 8);
        const std::string host = "@" + Drawn(random, userCharacters, 6) + pick(rests);
        const std::string other = pick(otherSchemes) + (random() % 2 == 0 ? "" : "/");
        for (const AddressForm& form : forms) {
            const auto held = [&](const std::string& text) {
                return fmt::format("{}{}{}", form.before, text, form.after);
            };
            const std::string address = form.write(start + user) + form.write(password) + form.write(host);
            EXPECT_EQ(MaskSecrets(held(address), ""), held(form.write(start + user) + "***" + form.write(host)))
                << form.name << ": " << address;
            // JSON quoted in JSON escapes one slash as JSON escapes a backslash and a slash, which are read as two.
            if (form.name == "JSON quoted in JSON" && other.ends_with('/')) continue;
            const std::string noAuthority = form.write(other + user + password + host);
            EXPECT_EQ(MaskSecrets(held(noAuthority), ""), held(noAuthority)) << form.name << ": " << noAuthority;
        }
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

/// Expects each form of a token held to be hidden within a text and in a line of the log.
void ExpectEachHidden(std::span<const std::string_view> forms) {
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    for (const std::string_view form : forms) {
        EXPECT_EQ(MaskSecrets(fmt::format("quoted {} here", form), ""), "quoted *** here") << form;
        engine::log("{}", form);
    }
    engine::setLogSink(previous);
    EXPECT_THAT(lines, testing::Each("***"));
}

TEST(TokenMaskTest, AHeldTokenIsHiddenInTheFormsOfOtherClientsInEitherCase) {
    const std::string token = "a/\u00e9' b\U0001F600";
    const std::string_view forms[] = {
        // Percent-encoded once, and twice with either case within.
        "a%2F%C3%A9%27%20b%F0%9F%98%80",
        "a%2f%c3%a9%27%20b%f0%9f%98%80",
        "a%252F%25C3%25A9%2527%2520b%25F0%259F%2598%2580",
        "a%252f%25c3%25a9%2527%2520b%25f0%259f%2598%2580",
        // As encodeURIComponent leaves it, and with a plus for the space.
        "a%2F%C3%A9'%20b%F0%9F%98%80",
        "a%2f%c3%a9'%20b%f0%9f%98%80",
        "a%2F%C3%A9%27+b%F0%9F%98%80",
        "a%2f%c3%a9%27+b%f0%9f%98%80",
        // In JSON, with what is past ASCII escaped, the slash escaped or not.
        R"(a\/\u00e9' b\ud83d\ude00)",
        R"(a/\u00E9' b\uD83D\uDE00)",
        R"(a\/\u00E9' b\uD83D\uDE00)",
        "a\\/\u00e9' b\U0001F600",
        // With what HTML or a query takes as its own escaped too.
        R"(a\/\u00E9\u0027 b\uD83D\uDE00)",
        "a/\u00e9\\u0027 b\U0001F600",
    };
    HoldAccessToken(token);
    ExpectEachHidden(forms);
}

TEST(TokenMaskTest, AHeldTokenIsHiddenWhereverAWriterEscapesItsPlusSlashOrEquals) {
    const std::string token = "Ab9+x/Yz==";
    const std::string_view forms[] = {
        // JSON from writers that escape what scripts or HTML take as their own, in either case, and the slash or not.
        R"(Ab9\u002Bx/Yz==)",
        R"(Ab9\u002bx\/Yz\u003d\u003d)",
        R"(Ab9+x\/Yz\u003D\u003D)",
        R"(Ab9\u002Bx\/Yz==)",
        // Percent-encoded with the slash kept, as Python's quote() keeps it, also twice and in lower case.
        "Ab9%2Bx/Yz%3D%3D",
        "Ab9%2bx/Yz%3d%3d",
        "Ab9%252Bx/Yz%253D%253D",
        "Ab9%252bx%252fYz%253d%253d",
    };
    // As encodeURI leaves an address, with all three as they are but the space.
    const std::string spaced = "Cd8+y/Wx== ";
    HoldAccessToken(spaced);
    HoldAccessToken(token);
    ExpectEachHidden(forms);
    EXPECT_EQ(MaskSecrets("quoted Cd8+y/Wx==%20 here", ""), "quoted *** here");
}

TEST(TokenMaskTest, TheTokenInUseIsKeptInAllItsFormsWhateverOtherTokensCome) {
    const std::string inUse = "in/use+token", first = "first/other+token";
    const std::string forms[] = {inUse, PercentEncode(inUse), PercentEncode(PercentEncode(inUse)), R"(in\/use+token)"};
    HoldAccessToken(first);
    HoldAccessToken(inUse);
    {
        // A request carries it while the Java side gives other tokens, of other accounts, say.
        const auto sending = HoldSentToken("https://host//me?access_token=" + PercentEncode(inUse));
        for (int other = 0; other < 20; ++other) {
            HoldAccessToken(fmt::format("other/{}+token", other));
        }
        for (const std::string& form : forms) {
            EXPECT_EQ(MaskSecrets(form, ""), "***") << form;
        }
    }
    // The token that the Java side gave last stays whatever else the log is given; of the rest, the most recent.
    for (int other = 0; other < 100; ++other) {
        engine::addLogSecret(fmt::format("secret {}", other));
    }
    EXPECT_EQ(MaskSecrets("other/19+token secret 99", ""), "*** ***");
    EXPECT_EQ(MaskSecrets(first + " " + inUse, ""), first + " " + inUse);
}

TEST(TokenMaskTest, ATokenLetGoIsKeptInAllItsFormsThoughTheyAreMoreThanTheLogKeepsSecrets) {
    // Each character that some JSON writer or client writes in a way of its own, so that its forms are many.
    const std::string token = "a'b&c<d=e>f\u00e9g\"h\\i\tj/k l+m";
    const std::string encoded = PercentEncode(token);
    const std::string forms[] = {
        token,
        encoded,
        PercentEncode(token, {.spaceAsPlus = true, .lowerHex = true}),
        PercentEncode(encoded),
        R"(a'b&c<d=e>f\u00e9g\"h\\i\tj\/k l+m)",
        R"(a\u0027b\u0026c\u003cd\u003de\u003ef\u00e9g\"h\\i\u0009j/k l+m)",
    };
    const auto allHidden = [&] {
        return std::ranges::all_of(forms, [](const std::string& form) { return MaskSecrets(form, "") == "***"; });
    };
    const auto noneHidden = [&] {
        return std::ranges::none_of(forms, [](const std::string& form) { return MaskSecrets(form, "") == "***"; });
    };
    HoldAccessToken(token);
    HoldAccessToken("next/0+token");
    EXPECT_TRUE(allHidden());
    // It is one of the 64 most recent, each with all its forms, until it is let go of whole.
    for (int next = 1; next < 64; ++next) {
        HoldAccessToken(fmt::format("next/{}+token", next));
    }
    EXPECT_TRUE(allHidden());
    HoldAccessToken("next/64+token");
    EXPECT_TRUE(noneHidden());
}

TEST(TokenMaskTest, AValueThatARequestCarriesAsATokenIsHiddenInItsLinesAsWrittenAndDecodedUpToTheLongestToken) {
    // Its length is that of the value, not of the request's form of it, which is several times longer.
    std::string longest;
    while (longest.size() < kMostAccessTokenBytes) {
        longest += "T+ %=";
    }
    longest.resize(kMostAccessTokenBytes);
    for (const std::string& value : {longest + "T", longest}) {
        const bool isTaken = value.size() <= kMostAccessTokenBytes;
        const std::string encoded = PercentEncode(value);
        const std::string request = "https://host//me?access_token=" + encoded;
        EXPECT_EQ(MaskSecrets(value, request) == "***", isTaken) << value.size();
        EXPECT_EQ(MaskSecrets(encoded, request) == "***", isTaken) << value.size();
        // Where it is labelled it is hidden, whatever its length.
        EXPECT_EQ(MaskSecrets(request, request), "https://host//me?access_token=***");
    }
}

TEST(TokenMaskTest, RequestsThatNameTokensOfTheirOwnCostTheLogNothingWhileInFlight) {
    // Friends' ids from a reply, each naming a "token" as long as the longest taken, of characters that every form
    // writes differently.
    constexpr int kRequests = 32;
    constexpr std::size_t kSlackBytes = 64 * 1024;
    std::string costly;
    while (costly.size() < kMostAccessTokenBytes - 32) {
        costly += "'&<=>\"\\\t\u00e9";
    }
    std::vector<std::string> requests;
    for (int friendIndex = 0; friendIndex < kRequests; ++friendIndex) {
        const std::string id = fmt::format("{}?access_token={:02}{}", friendIndex, friendIndex, costly);
        requests.push_back("https://host//" + PercentEncode(id) + "/picture?type=square");
    }
    const std::string given = "the/game's+token";
    HoldAccessToken(given);
    const std::shared_ptr<const engine::SecretTexts> held = engine::logSecretTexts();
    const std::size_t before = HeapBytes();
    std::vector<decltype(HoldSentToken({}))> inFlight;
    for (const std::string& request : requests) {
        inFlight.push_back(HoldSentToken(request));
    }
    EXPECT_LE(HeapBytes() - before, kSlackBytes);
    EXPECT_EQ(engine::logSecretTexts().get(), held.get());

    // The game's own token, carried, stays in use after the Java side gives another, and the rest go on.
    inFlight.push_back(HoldSentToken("https://host//me?access_token=" + PercentEncode(given)));
    HoldAccessToken("next/token");
    for (int next = 0; next < 100; ++next) {
        engine::addLogSecret(fmt::format("secret {}", next));
    }
    EXPECT_EQ(MaskSecrets(PercentEncode(PercentEncode(given)), ""), "***");
    inFlight.clear();
    for (int next = 100; next < 200; ++next) {
        engine::addLogSecret(fmt::format("secret {}", next));
    }
    EXPECT_EQ(MaskSecrets(given, ""), given);
}

TEST(TokenMaskTest, ALineStaysWithinItsCapThoughTheTokenIsShorterThanItsMask) {
    HoldAccessToken("\\");
    std::string text;
    for (int part = 0; part < 100; ++part) {
        text += "a\\b\tc\nd\x1b";
    }
    std::vector<std::string> lines;
    const engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine::log("{}", MaskedForLog(text, 328));
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines.front().size(), 328u);
    EXPECT_THAT(lines.front(), testing::Not(testing::HasSubstr("\\")));
    EXPECT_THAT(lines.front(), testing::StartsWith("a***b***tc***nd***x1ba***b"));
}

}  // namespace
