#include "services/TokenMask.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/AddressPasswords.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"
#include "engine/core/Utf8.h"
#include "services/UrlEncoding.h"

using engine::Stretch;

namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kTokenName = "access_token";
/// What leads from the name to the value in a query, and in a query nested in another.
constexpr std::array<std::string_view, 3> kQuerySeparators{"=", "%3D", "%3d"};
/// Blanks that JSON allows around a colon.
constexpr std::string_view kJsonBlanks = " \t\r\n";
constexpr std::string_view kValueEnds = "&\"'\\ \t\r\n";

/// The first of a few bytes that a text holds at or after a place, asked for places that never go back: what was found
/// once answers every place up to it, so that all the questions together read the text about once.
class NextOfBytes {
public:
    NextOfBytes(std::string_view text, std::string_view bytes) : m_text(text) {
        for (const char byte : bytes) {
            m_isOne[static_cast<unsigned char>(byte)] = true;
        }
    }

    std::size_t operator()(std::size_t from) {
        if (m_from == kNone || from < m_from || from > m_found) {
            m_from = from;
            for (m_found = from; m_found < m_text.size(); ++m_found) {
                if (m_isOne[static_cast<unsigned char>(m_text[m_found])]) break;
            }
        }
        return m_found;
    }

private:
    std::string_view m_text;
    std::array<bool, 256> m_isOne{};
    std::size_t m_from = kNone;
    std::size_t m_found = kNone;
};

/// Past a quote at `at`, or one escaped as it is in JSON that is quoted in a string; npos when there is none.
std::size_t SkipQuote(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '\\') ++at;
    return at < text.size() && text[at] == '"' ? at + 1 : kNone;
}

/// Where the value labelled by the name that ends at `at` starts; npos when the name labels none. In JSON the name's
/// closing quote, a colon and the value's opening quote may have any blanks between them.
std::size_t ValueStart(std::string_view text, std::size_t at) {
    for (const std::string_view separator : kQuerySeparators) {
        if (text.substr(at).starts_with(separator)) return at + separator.size();
    }
    at = SkipQuote(text, at);
    if (at == kNone) return at;
    at = text.find_first_not_of(kJsonBlanks, at);
    if (at == kNone || text[at] != ':') return kNone;
    return SkipQuote(text, text.find_first_not_of(kJsonBlanks, at + 1));
}

/// Every value labelled as a token, in a query or in JSON. A value runs to the first byte that ends one, which many
/// labels may share, so that end is found once for them all.
class LabelledTokens {
public:
    explicit LabelledTokens(std::string_view text) : m_text(text), m_valueEnds(text, kValueEnds) {}

    Stretch operator()() {
        while ((m_at = m_labels.findIn(m_text, m_at)) != kNone) {
            m_at += kTokenName.size();
            const std::size_t start = ValueStart(m_text, m_at);
            if (start == kNone) continue;
            const std::size_t end = std::min(m_valueEnds(start), m_text.size());
            if (end > start) return {start, end};
        }
        return {};
    }

private:
    std::string_view m_text;
    engine::TextFinder m_labels{kTokenName};
    NextOfBytes m_valueEnds;
    std::size_t m_at = 0;
};

/// How a JSON writer escapes what it must or may: the controls as short escapes (\n) where there are some, or all as
/// \u000a; characters past ASCII as they are or as \u00e9; some of ASCII as \u0026 and the like, as writers that guard
/// HTML or scripts do; the hex digits of those in either case; the slashes or not.
struct JsonStyle {
    bool shortControls;
    bool escapesBeyondAscii;
    std::string_view asUnits;
    bool upperHex;
    bool escapesSlashes;
};

/// What writers that guard HTML write as \u0026 and the like, what those that also guard scripts and queries do, the
/// quote and the plus among them, and what those that guard both do.
constexpr std::string_view kOfMarkup = "'&<=>", kOfScripts = "\"&'+<>`", kOfBoth = "\"&'+<=>`";

/// The short escape of a control character; 0 when it has none.
char ShortEscape(char32_t character) {
    switch (character) {
        case U'\b':
            return 'b';
        case U'\f':
            return 'f';
        case U'\n':
            return 'n';
        case U'\r':
            return 'r';
        case U'\t':
            return 't';
        default:
            return 0;
    }
}

/// The value as a JSON string holds it. A byte that is no UTF-8 stays as it is, as no escape could stand for it.
std::string JsonEscaped(std::string_view value, const JsonStyle& style) {
    const auto unit = [&](char32_t code) {
        return style.upperHex ? fmt::format("\\u{:04X}", static_cast<unsigned>(code))
                              : fmt::format("\\u{:04x}", static_cast<unsigned>(code));
    };
    constexpr std::string_view kReplacement = "\uFFFD";
    constexpr char32_t kLastAscii = 0x7F, kLastOfOneUnit = 0xFFFF, kFirstOfTwoUnits = 0x10000;
    constexpr char32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00;
    std::string text;
    while (!value.empty()) {
        const auto [character, length] = engine::decodeFirstUtf8(value);
        const std::string_view bytes = value.substr(0, length);
        value.remove_prefix(length);
        const bool isMalformed = character == engine::kReplacementCharacter && bytes != kReplacement;
        if (character < U' ' && style.shortControls && ShortEscape(character)) {
            text += {'\\', ShortEscape(character)};
        } else if (character < U' ' ||
                   (character <= kLastAscii && style.asUnits.find(static_cast<char>(character)) != kNone)) {
            text += unit(character);
        } else if (character == U'"' || character == U'\\' || (character == U'/' && style.escapesSlashes)) {
            text += {'\\', static_cast<char>(character)};
        } else if (character <= kLastAscii || isMalformed || !style.escapesBeyondAscii) {
            text += bytes;
        } else if (character <= kLastOfOneUnit) {
            text += unit(character);
        } else {
            const char32_t beyond = character - kFirstOfTwoUnits;
            text += unit(kHighSurrogates + (beyond >> 10)) + unit(kLowSurrogates + (beyond & 0x3FF));
        }
    }
    return text;
}

/// The ways in which clients percent-encode a value: leaving only the unreserved bytes, or also ! ' ( ) * as
/// encodeURIComponent does, or the letters, digits and * - . _ of a form, or also the slash as Python's quote() does,
/// or every byte that may stand in an address as encodeURI does; each with a space as %20 or as +, and hex digits in
/// either case.
std::vector<PercentStyle> PercentStyles() {
    constexpr std::string_view kOfComponents =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!'()*";
    constexpr std::string_view kOfForms = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-._";
    constexpr std::string_view kOfPaths = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
    constexpr std::string_view kOfAddresses =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!#$&'()*+,/:;=?@";
    std::vector<PercentStyle> styles;
    for (const std::string_view kept : {kUnreserved, kOfComponents, kOfForms, kOfPaths, kOfAddresses}) {
        for (const bool spaceAsPlus : {false, true}) {
            for (const bool lowerHex : {false, true}) {
                styles.push_back({kept, spaceAsPlus, lowerHex});
            }
        }
    }
    return styles;
}

std::vector<JsonStyle> JsonStyles() {
    std::vector<JsonStyle> styles;
    for (const bool shortControls : {false, true}) {
        for (const bool escapesBeyondAscii : {false, true}) {
            for (const std::string_view asUnits : {std::string_view(), kOfMarkup, kOfScripts, kOfBoth}) {
                for (const bool upperHex : {false, true}) {
                    for (const bool escapesSlashes : {false, true}) {
                        styles.push_back({shortControls, escapesBeyondAscii, asUnits, upperHex, escapesSlashes});
                    }
                }
            }
        }
    }
    return styles;
}

std::vector<std::string> WithoutRepeats(std::vector<std::string> texts) {
    std::ranges::sort(texts);
    const auto repeated = std::ranges::unique(texts);
    texts.erase(repeated.begin(), repeated.end());
    return texts;
}

/// Every form in which the game sends a token, or a reply may quote it: as it is; percent-encoded once, in each way
/// that clients do, or twice (a batch of requests nests one query in another), each in either case of hex digits; and
/// as JSON writes it, in each of its styles.
std::vector<std::string> TokenForms(std::string_view token) {
    if (token.empty()) return {};
    std::vector<std::string> forms{std::string(token)};
    for (const JsonStyle& style : JsonStyles()) {
        forms.push_back(JsonEscaped(token, style));
    }
    for (const PercentStyle& style : PercentStyles()) {
        const std::string once = PercentEncode(token, style);
        for (const bool lowerHex : {false, true}) {
            forms.push_back(PercentEncode(once, {.lowerHex = lowerHex}));
        }
        // Twice by the same client, which leaves its own bytes as they are again.
        forms.push_back(PercentEncode(once, style));
        forms.push_back(once);
    }
    return WithoutRepeats(std::move(forms));
}

/// The token that the Java side gave last, in use until it gives another and for as long as requests carry it: each
/// shares this one hold, so that a request costs the log nothing more.
struct GivenToken {
    std::string token;
    std::shared_ptr<const engine::LogSecretsInUse> forms;
};

/// The token that a request carries, as the request has it; empty when it carries none.
std::string_view SentToken(std::string_view request) {
    const Stretch sent = LabelledTokens(request)();
    return sent.isNone() ? std::string_view() : request.substr(sent.start, sent.end - sent.start);
}

/// The token that a request carries, as the request writes it and as it decodes, to be searched for in the lines about
/// that request; null when it carries none, or a value longer than any token that the game takes, which is not its own:
/// where it is labelled it is hidden anyway. The lines about one request come in a row, so the last is kept for the
/// next.
std::shared_ptr<const engine::SecretTexts> SentTokenTexts(std::string_view request) {
    struct Made {
        std::string token;
        std::shared_ptr<const engine::SecretTexts> texts;
    };
    thread_local Made last;
    const std::string_view token = SentToken(request);
    if (last.texts && token == last.token) return last.texts;
    if (token.empty()) return nullptr;
    const std::string value = PercentDecode(token);
    if (value.size() > kMostAccessTokenBytes) return nullptr;
    const std::string forms[] = {std::string(token), value};
    last = {std::string(token), std::make_shared<const engine::SecretTexts>(forms)};
    return last.texts;
}

}  // namespace

void HoldAccessToken(std::string_view token) {
    GivenToken& given = engine::immortal<GivenToken>();
    // The Java side is asked for the token for every request, and mostly gives the same one.
    if (given.forms && given.forms->isHolding() && token == given.token) return;
    // The new hold comes first, so that a token given again stays held throughout.
    auto forms = std::make_shared<const engine::LogSecretsInUse>(TokenForms(token));
    given = {std::string(token), std::move(forms)};
}

std::shared_ptr<const engine::LogSecretsInUse> HoldSentToken(std::string_view request) {
    const GivenToken& given = engine::immortal<GivenToken>();
    const std::string_view sent = SentToken(request);
    if (sent.empty() || given.token.empty() || PercentDecode(sent) != given.token) return nullptr;
    return given.forms;
}

std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes) {
    std::vector<engine::SecretSearch> searches;
    const std::shared_ptr<const engine::SecretTexts> held = engine::logSecretTexts();
    if (held) searches.push_back(held->searchIn(text));
    const std::shared_ptr<const engine::SecretTexts> sent = SentTokenTexts(request);
    if (sent && !sent->isEmpty()) searches.push_back(sent->searchIn(text));
    searches.emplace_back(LabelledTokens(text));
    for (engine::SecretSearch& passwords : engine::addressPasswordsIn(text)) {
        searches.push_back(std::move(passwords));
    }
    return engine::hideSecrets(text, searches, mostBytes);
}

std::string MaskedForLog(std::string_view text, std::size_t mostBytes, std::string_view request) {
    // Escaping takes no fewer bytes than it is given, so a masked text cut at the line's length is all that the line
    // can hold.
    return engine::escapeForLog(MaskSecrets(text, request, mostBytes), mostBytes);
}

bool MentionsAccessToken(std::string_view text) {
    return text.find(kTokenName) != kNone;
}
