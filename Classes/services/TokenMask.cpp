#include "services/TokenMask.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <ranges>
#include <vector>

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

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (lower(text[at]) != lower(start[at])) return false;
    }
    return true;
}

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
        while ((m_at = m_text.find(kTokenName, m_at)) != kNone) {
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
    NextOfBytes m_valueEnds;
    std::size_t m_at = 0;
};

/// What a character is to the search for a password: a mark that ends the user or starts the host, or what ends the
/// part of an address that holds them, by the syntax of a URL or since no text holds an address across it. A password
/// may hold anything else, the sub-delimiters ! $ & ' ( ) * + , ; = and percent-escapes among them.
enum class Piece { Part, UserEnd, HostStart, End };

constexpr std::string_view kAuthorityEnds = "/?#\\\"<> \t\r\n";

Piece PieceOf(char32_t character) {
    if (character == ':') return Piece::UserEnd;
    if (character == '@') return Piece::HostStart;
    constexpr char32_t kLastAscii = 0x7F;
    if (character > kLastAscii) return Piece::Part;
    return kAuthorityEnds.find(static_cast<char>(character)) == kNone ? Piece::Part : Piece::End;
}

/// A piece of an address as it is written, and the bytes that it takes.
struct AddressPiece {
    Piece piece;
    std::size_t length;
};

/// The number written in `digits` hex digits at `at`; none when they are not all there.
std::optional<char32_t> HexAt(std::string_view text, std::size_t at, std::size_t digits) {
    if (at > text.size() || text.size() - at < digits) return std::nullopt;
    std::uint32_t number = 0;
    const char* end = text.data() + at + digits;
    const auto [stop, error] = std::from_chars(text.data() + at, end, number, 16);
    if (stop != end || error != std::errc()) return std::nullopt;
    return number;
}

/// How many backslashes start at `at`: JSON quoted in a string of JSON escapes its own escapes again.
std::size_t BackslashesAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find_first_not_of('\\', at);
    return (end == kNone ? text.size() : end) - at;
}

/// An address in text, or in a JSON string, however deeply quoted, which writes a character as `\uXXXX` and escapes
/// each slash, quote, backslash and control, none of which a password holds.
AddressPiece PieceInText(std::string_view text, std::size_t at) {
    if (text[at] != '\\') return {PieceOf(static_cast<unsigned char>(text[at])), 1};
    const std::size_t escape = BackslashesAt(text, at);
    constexpr std::size_t kHexDigits = 4;
    const std::size_t letter = at + escape;
    const std::optional<char32_t> escaped =
        text.substr(letter, 1) == "u" ? HexAt(text, letter + 1, kHexDigits) : std::nullopt;
    return escaped ? AddressPiece{PieceOf(*escaped), escape + 1 + kHexDigits} : AddressPiece{Piece::End, 1};
}

/// An address percent-encoded as the value of a parameter, whose own ampersand or number sign ends it. The client may
/// have left some of its characters as they are, as encodeURIComponent leaves ! ' ( ) *.
AddressPiece PieceInParameter(std::string_view text, std::size_t at) {
    constexpr std::size_t kEscape = 3;
    const std::optional<char32_t> escaped = text[at] == '%' ? HexAt(text, at + 1, 2) : std::nullopt;
    if (escaped) return {PieceOf(*escaped), kEscape};
    if (text[at] == '&' || text[at] == '#') return {Piece::End, 1};
    return {PieceOf(static_cast<unsigned char>(text[at])), 1};
}

std::size_t SlashInText(std::string_view text, std::size_t at) {
    const std::size_t escape = BackslashesAt(text, at);
    return text.substr(at + escape, 1) == "/" ? escape + 1 : 0;
}

std::size_t SlashInParameter(std::string_view text, std::size_t at) {
    return StartsWithIgnoringCase(text.substr(at), "%2F") ? 3 : 0;
}

/// One way of writing an address: "https://user:password@host", its JSON form "https:\/\/user:password@host", or its
/// form percent-encoded in a query, "https%3A%2F%2Fuser%3Apassword%40host". The scheme may be left out.
struct AddressForm {
    /// The byte that each slash of the form holds.
    char slashByte;
    std::size_t (*slashAt)(std::string_view text, std::size_t at);
    AddressPiece (*pieceAt)(std::string_view text, std::size_t at);
};

constexpr AddressForm kAddressForms[] = {
    {'/', SlashInText, PieceInText},
    {'%', SlashInParameter, PieceInParameter},
};

/// The password of every address written in one form. The part that holds it follows any run of two slashes or more,
/// as the URL standard skips them all, and its user ends at the first colon. The password runs to the last mark of
/// the host, so that one with such a mark of its own is hidden whole, however a client would split it. No part holds a
/// slash, so each byte is read once.
class AddressPasswords {
public:
    AddressPasswords(std::string_view text, const AddressForm& form) : m_text(text), m_form(form) {}

    Stretch operator()() {
        while (m_at < m_text.size()) {
            const void* slash = std::memchr(m_text.data() + m_at, m_form.slashByte, m_text.size() - m_at);
            if (!slash) break;
            m_at = static_cast<const char*>(slash) - m_text.data();
            if (SkipSlashes() < 2) continue;
            const Stretch password = ReadPassword();
            if (!password.isNone()) return password;
        }
        m_at = m_text.size();
        return {};
    }

private:
    /// Goes past the run of slashes here, or past the byte that leads none; returns how many there were.
    int SkipSlashes() {
        int slashes = 0;
        for (std::size_t length = 0; m_at < m_text.size() && (length = m_form.slashAt(m_text, m_at)) > 0;) {
            m_at += length;
            ++slashes;
        }
        if (slashes == 0) ++m_at;
        return slashes;
    }

    /// Reads the part after the slashes, up to what ends it.
    Stretch ReadPassword() {
        std::size_t userEnd = kNone, host = kNone;
        while (m_at < m_text.size()) {
            const AddressPiece piece = m_form.pieceAt(m_text, m_at);
            if (piece.piece == Piece::End) break;
            if (piece.piece == Piece::UserEnd && userEnd == kNone) userEnd = m_at + piece.length;
            if (piece.piece == Piece::HostStart) host = m_at;
            m_at += piece.length;
        }
        if (userEnd == kNone || host == kNone || userEnd >= host) return {};
        return {userEnd, host};
    }

    std::string_view m_text;
    const AddressForm& m_form;
    std::size_t m_at = 0;
};

/// How a JSON writer escapes what it must or may: the controls as short escapes (\n) where there are some, or all as
/// \u000a; characters past ASCII as they are or as \u00e9; the characters that HTML or a query takes as its own as
/// they are or as \u0026; the hex digits of those in either case; the slashes or not.
struct JsonStyle {
    bool shortControls;
    bool escapesBeyondAscii;
    bool escapesMarkup;
    bool upperHex;
    bool escapesSlashes;
};

constexpr std::string_view kMarkup = "'&<=>";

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
        if (character == U'"' || character == U'\\' || (character == U'/' && style.escapesSlashes)) {
            text += {'\\', static_cast<char>(character)};
        } else if (character < U' ' && style.shortControls && ShortEscape(character)) {
            text += {'\\', ShortEscape(character)};
        } else if (character < U' ' || (style.escapesMarkup && character <= kLastAscii &&
                                        kMarkup.find(static_cast<char>(character)) != kNone)) {
            text += unit(character);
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
/// encodeURIComponent does, or the letters, digits and * - . _ of a form; each with a space as %20 or as +, and hex
/// digits in either case.
std::vector<PercentStyle> PercentStyles() {
    constexpr std::string_view kOfComponents =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!'()*";
    constexpr std::string_view kOfForms = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-._";
    std::vector<PercentStyle> styles;
    for (const std::string_view kept : {kUnreserved, kOfComponents, kOfForms}) {
        for (const bool spaceAsPlus : {false, true}) {
            for (const bool lowerHex : {false, true}) {
                styles.push_back({kept, spaceAsPlus, lowerHex});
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
    for (const int style : std::views::iota(0, 32)) {
        forms.push_back(JsonEscaped(token, {.shortControls = (style & 1) != 0,
                                            .escapesBeyondAscii = (style & 2) != 0,
                                            .escapesMarkup = (style & 4) != 0,
                                            .upperHex = (style & 8) != 0,
                                            .escapesSlashes = (style & 16) != 0}));
    }
    for (const PercentStyle& style : PercentStyles()) {
        const std::string once = PercentEncode(token, style);
        for (const bool lowerHex : {false, true}) {
            forms.push_back(PercentEncode(once, {.lowerHex = lowerHex}));
        }
        forms.push_back(once);
    }
    return WithoutRepeats(std::move(forms));
}

/// The token that the Java side gave last, in use until it gives another.
struct GivenToken {
    engine::LogSecretsInUse forms;
};

/// The token that a request carries, as the request has it; empty when it carries none.
std::string_view SentToken(std::string_view request) {
    const Stretch sent = LabelledTokens(request)();
    return sent.isNone() ? std::string_view() : request.substr(sent.start, sent.end - sent.start);
}

/// The token that a request carries, in each of its forms; none when it carries none, or a value longer than any token
/// that the game takes, which is not its own and would cost without bound: where it is labelled it is hidden anyway.
std::vector<std::string> SentTokenForms(std::string_view request) {
    const std::string_view token = SentToken(request);
    if (token.empty()) return {};
    const std::string value = PercentDecode(token);
    if (value.size() > kMostAccessTokenBytes) return {};
    std::vector<std::string> forms = TokenForms(value);
    forms.emplace_back(token);
    return forms;
}

/// The forms of the token that a request carries, to be searched for; null when there are none. The lines about one
/// request come in a row, so the last is kept for the next, and its forms are not made again for each line.
std::shared_ptr<const engine::SecretTexts> SentTokenTexts(std::string_view request) {
    struct Made {
        std::string token;
        std::shared_ptr<const engine::SecretTexts> texts;
    };
    thread_local Made last;
    const std::string_view token = SentToken(request);
    if (last.texts && token == last.token) return last.texts;
    const std::vector<std::string> forms = SentTokenForms(request);
    if (forms.empty()) return nullptr;
    last = {std::string(token), std::make_shared<const engine::SecretTexts>(forms)};
    return last.texts;
}

}  // namespace

void HoldAccessToken(std::string_view token) {
    // The new hold comes first, so that a token given again stays held throughout.
    engine::LogSecretsInUse given(TokenForms(token));
    engine::immortal<GivenToken>().forms = std::move(given);
}

engine::LogSecretsInUse HoldSentToken(std::string_view request) {
    return engine::LogSecretsInUse(SentTokenForms(request));
}

std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes) {
    std::vector<engine::SecretSearch> searches;
    const std::shared_ptr<const engine::SecretTexts> held = engine::logSecretTexts();
    if (held) searches.push_back(held->searchIn(text));
    const std::shared_ptr<const engine::SecretTexts> sent = SentTokenTexts(request);
    if (sent && !sent->isEmpty()) searches.push_back(sent->searchIn(text));
    searches.emplace_back(LabelledTokens(text));
    for (const AddressForm& form : kAddressForms) {
        searches.emplace_back(AddressPasswords(text, form));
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
