#include "engine/core/AddressPasswords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace engine {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

constexpr std::size_t kBytes = 256;

/// Each byte in lower case, looked up, since the searches compare many.
constexpr std::array<char, kBytes> kLowerCase = [] {
    std::array<char, kBytes> lower{};
    for (std::size_t byte = 0; byte < kBytes; ++byte) {
        lower[byte] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
    return lower;
}();

char lower(char letter) {
    return kLowerCase[static_cast<unsigned char>(letter)];
}

bool equalsIgnoringCase(std::string_view text, std::string_view other) {
    if (text.size() != other.size()) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (lower(text[at]) != lower(other[at])) return false;
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && equalsIgnoringCase(text.substr(0, start.size()), start);
}

/// What a character is to the search for a password: a mark that ends the user or starts the host, or what ends the
/// part of an address that holds them, by the syntax of a URL or since no text holds an address across it. A password
/// may hold anything else, the sub-delimiters ! $ & ' ( ) * + , ; = and percent-escapes among them.
/// Escape marks a byte that starts an escape, which the form of the address reads apart.
enum class Piece { Part, UserEnd, HostStart, End, Escape };

constexpr std::string_view kAuthorityEnds = "/?#\\\"<> \t\r\n";

constexpr char32_t kLastAscii = 0x7F;

/// What each character of ASCII is, looked up since every byte of an address is.
constexpr std::array<Piece, kLastAscii + 1> kAsciiPieces = [] {
    std::array<Piece, kLastAscii + 1> pieces{};
    for (const char end : kAuthorityEnds) {
        pieces[static_cast<unsigned char>(end)] = Piece::End;
    }
    pieces[':'] = Piece::UserEnd;
    pieces['@'] = Piece::HostStart;
    return pieces;
}();

Piece pieceOf(char32_t character) {
    return character > kLastAscii ? Piece::Part : kAsciiPieces[character];
}

/// What each byte is in an address in text or JSON: a backslash starts an escape.
constexpr std::array<Piece, kBytes> kPiecesInText = [] {
    std::array<Piece, kBytes> pieces{};
    std::ranges::copy(kAsciiPieces, pieces.begin());
    pieces['\\'] = Piece::Escape;
    return pieces;
}();

/// What each byte is in an address percent-encoded as the value of a parameter. The client may have left some of its
/// characters as they are, as encodeURIComponent leaves ! ' ( ) *, but never a colon or an at sign, so one of those
/// as it is ends the address, as do its own ampersand or number sign. A percent sign starts an escape.
constexpr std::array<Piece, kBytes> kPiecesEncoded = [] {
    std::array<Piece, kBytes> pieces{};
    std::ranges::copy(kAsciiPieces, pieces.begin());
    for (const char end : {':', '@', '&', '#'}) {
        pieces[static_cast<unsigned char>(end)] = Piece::End;
    }
    pieces['%'] = Piece::Escape;
    return pieces;
}();

/// A piece of an address as it is written, and the bytes that it takes.
struct AddressPiece {
    Piece piece;
    std::size_t length;
};

constexpr std::int8_t kNoDigit = -1;

/// What each byte is worth as a hex digit, in either case; kNoDigit for what is none.
constexpr std::array<std::int8_t, kBytes> kHexDigits = [] {
    std::array<std::int8_t, kBytes> digits{};
    digits.fill(kNoDigit);
    constexpr int kTen = 10;
    for (int digit = 0; digit < kTen; ++digit) {
        digits['0' + digit] = static_cast<std::int8_t>(digit);
    }
    for (int letter = 0; letter < 6; ++letter) {
        digits['a' + letter] = digits['A' + letter] = static_cast<std::int8_t>(kTen + letter);
    }
    return digits;
}();

/// The number written in `digits` hex digits at `at`; none when they are not all there.
std::optional<char32_t> hexAt(std::string_view text, std::size_t at, std::size_t digits) {
    if (at > text.size() || text.size() - at < digits) return std::nullopt;
    char32_t number = 0;
    for (std::size_t digit = at; digit < at + digits; ++digit) {
        const std::int8_t value = kHexDigits[static_cast<unsigned char>(text[digit])];
        if (value == kNoDigit) return std::nullopt;
        number = number * 16 + static_cast<char32_t>(value);
    }
    return number;
}

constexpr std::size_t kJsonHexDigits = 4;
constexpr std::size_t kPercentHexDigits = 2;

/// How many backslashes start at `at`: JSON quoted in a string of JSON escapes its own escapes again.
std::size_t backslashesAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find_first_not_of('\\', at);
    return (end == kNone ? text.size() : end) - at;
}

/// Whether the letter and hex digits of a `\uXXXX` escape start at `at`.
bool isJsonEscapeOfCharacter(std::string_view text, std::size_t at) {
    return text.substr(at, 1) == "u" && hexAt(text, at + 1, kJsonHexDigits);
}

/// The schemes after which the URL standard reads an authority whatever slashes follow, none included; file, the one
/// other such scheme, has no user.
constexpr std::array<std::string_view, 5> kSpecialSchemes{"http", "https", "ws", "wss", "ftp"};

bool isSchemeCharacter(char32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '+' || character == '-' || character == '.';
}

/// Whether the character that ends at `end` could belong to a scheme, which would then be longer than the one after
/// it: as it is, or as JSON or a percent-encoding, once or twice, writes it. The letter of a short JSON escape, as in
/// \n, belongs to none.
bool endsInSchemeCharacter(std::string_view text, std::size_t end) {
    constexpr std::size_t kJsonEscape = 6, kTwiceEscaped = 5, kEscaped = 3;
    std::optional<char32_t> before;
    if (end >= kJsonEscape && text.substr(end - kJsonEscape, 2) == "\\u") {
        before = hexAt(text, end - kJsonHexDigits, kJsonHexDigits);
    }
    if (!before && end >= kTwiceEscaped && equalsIgnoringCase(text.substr(end - kTwiceEscaped, 3), "%25")) {
        before = hexAt(text, end - kPercentHexDigits, kPercentHexDigits);
    }
    if (!before && end >= kEscaped && text[end - kEscaped] == '%') {
        before = hexAt(text, end - kPercentHexDigits, kPercentHexDigits);
    }
    if (!before && end >= 2 && text[end - 2] == '\\') return false;
    return isSchemeCharacter(before.value_or(static_cast<unsigned char>(text[end - 1])));
}

/// Whether one of those schemes, in either case, ends at `end`, and starts where no scheme goes on.
bool endsInSpecialScheme(std::string_view text, std::size_t end) {
    // Each ends in one of two letters, which most colons of a text follow none of.
    if (end == 0 || (lower(text[end - 1]) != 'p' && lower(text[end - 1]) != 's')) return false;
    for (const std::string_view scheme : kSpecialSchemes) {
        if (end < scheme.size()) continue;
        const std::size_t start = end - scheme.size();
        if (!equalsIgnoringCase(text.substr(start, scheme.size()), scheme)) continue;
        if (start == 0 || !endsInSchemeCharacter(text, start)) return true;
    }
    return false;
}

/// A slash or backslash as a form writes it: the bytes that it takes, and how many it stands for.
struct Slashes {
    std::size_t length = 0;
    int count = 0;
};

/// A slash or a run of backslashes in text, or in a JSON string however deeply quoted, which escapes each of them. One
/// backslash before a slash is its escape; more may be a backslash and a slash in JSON, or one slash in JSON quoted in
/// JSON, and are taken as two, since taken as one they would leave a password showing. Of those before `\uXXXX`, the
/// last is its own. Those before any other letter count one each, since a browser skips the tab or line end that an
/// escape such as \t or \n stands for.
Slashes slashInText(std::string_view text, std::size_t at) {
    if (text[at] == '/') return {1, 1};
    if (text[at] != '\\') return {};
    const std::size_t run = backslashesAt(text, at);
    if (text.substr(at + run, 1) == "/") return {run + 1, run == 1 ? 1 : 2};
    const std::size_t backslashes = isJsonEscapeOfCharacter(text, at + run) ? run - 1 : run;
    return {backslashes, static_cast<int>(backslashes)};
}

/// A slash or backslash percent-encoded, with `lead` before the hex digits of each.
Slashes slashEncoded(std::string_view text, std::size_t at, std::string_view lead) {
    if (!text.substr(at).starts_with(lead)) return {};
    const std::optional<char32_t> escaped = hexAt(text, at + lead.size(), kPercentHexDigits);
    const bool isSlash = escaped == U'/' || escaped == U'\\';
    return isSlash ? Slashes{lead.size() + kPercentHexDigits, 1} : Slashes{};
}

/// A slash or backslash of an address percent-encoded once. Its slashes may be left as they are, as Python's quote()
/// leaves them, or as JSON escapes them, however deeply quoted.
Slashes slashEncodedOnce(std::string_view text, std::size_t at) {
    if (text[at] == '/') return {1, 1};
    if (text[at] == '%') return slashEncoded(text, at, "%");
    const std::size_t backslashes = backslashesAt(text, at);
    return text.substr(at + backslashes, 1) == "/" ? Slashes{backslashes + 1, 1} : Slashes{};
}

Slashes slashEncodedTwice(std::string_view text, std::size_t at) {
    return slashEncoded(text, at, "%25");
}

/// The escape at `at` of an address in text, or in a JSON string, however deeply quoted, which writes a character as
/// `\uXXXX` and escapes each slash, quote, backslash and control, none of which a password holds.
AddressPiece escapeInText(std::string_view text, std::size_t at) {
    const std::size_t escape = backslashesAt(text, at);
    const std::size_t letter = at + escape;
    const std::optional<char32_t> escaped =
        isJsonEscapeOfCharacter(text, letter) ? hexAt(text, letter + 1, kJsonHexDigits) : std::nullopt;
    return escaped ? AddressPiece{pieceOf(*escaped), escape + 1 + kJsonHexDigits} : AddressPiece{Piece::End, 1};
}

/// The escape at `at` of an address percent-encoded with `lead` before the hex digits of each escape: "%" once, "%25"
/// twice. An escape of another depth ends the address; a percent sign that starts none is a part of it.
AddressPiece escapeEncoded(std::string_view text, std::size_t at, std::string_view lead) {
    if (startsWithIgnoringCase(text.substr(at), lead)) {
        if (const auto escaped = hexAt(text, at + lead.size(), kPercentHexDigits)) {
            return {pieceOf(*escaped), lead.size() + kPercentHexDigits};
        }
    }
    return {hexAt(text, at + 1, kPercentHexDigits) ? Piece::End : Piece::Part, 1};
}

AddressPiece escapeEncodedOnce(std::string_view text, std::size_t at) {
    return escapeEncoded(text, at, "%");
}

AddressPiece escapeEncodedTwice(std::string_view text, std::size_t at) {
    return escapeEncoded(text, at, "%25");
}

/// One way of writing an address: as it is, "https://user:password@host", or in JSON, "https:\/\/user:password@host";
/// percent-encoded in a query, "https%3A%2F%2Fuser%3Apassword%40host", or but for its slashes,
/// "https%3A//user%3Apassword%40host"; or so twice, as a redirect in a parameter often is,
/// "https%253A%252F%252Fuser%253Apassword%2540host". The scheme may be left out.
struct AddressForm {
    /// What may start a slash, or the colon after a scheme, in either case: one text, or bytes each of which is one.
    /// Few bytes of a text start one, so the rest is passed over at once.
    std::span<const std::string_view> leads;
    /// The colon after a scheme, as the form writes it.
    std::string_view colon;
    Slashes (*slashAt)(std::string_view text, std::size_t at);
    /// What each byte is as it is, and the piece that an escape stands for.
    const std::array<Piece, kBytes>* pieces;
    AddressPiece (*escapeAt)(std::string_view text, std::size_t at);
};

constexpr std::string_view kLeadsInText[] = {"/", "\\", ":"};
constexpr std::string_view kLeadsEncodedOnce[] = {"%", "/", "\\"};
constexpr std::string_view kLeadsEncodedTwice[] = {"%25"};

constexpr AddressForm kInText{kLeadsInText, ":", slashInText, &kPiecesInText, escapeInText};
constexpr AddressForm kEncodedOnce{kLeadsEncodedOnce, "%3A", slashEncodedOnce, &kPiecesEncoded, escapeEncodedOnce};
constexpr AddressForm kEncodedTwice{kLeadsEncodedTwice, "%253A", slashEncodedTwice, &kPiecesEncoded,
                                    escapeEncodedTwice};

/// The password of every address written in one form. The part that holds it, the authority, follows the colon of one
/// of the schemes that the URL standard reads so, and whatever slashes come after it; or, with no such scheme before
/// it, any run of two slashes or more, as the standard reads an address relative to one of those schemes. Its user
/// ends at the first colon. The password runs to the last mark of the host, so that one with such a mark of its own is
/// hidden whole, however a client would split it. No part holds a slash, so each byte is read once. The form is known
/// as it is built, so that the reading of each byte is not a call through a pointer.
template <const AddressForm& kForm>
class AddressPasswords {
    static_assert(kForm.leads.size() == 1 ||
                  std::ranges::all_of(kForm.leads, [](std::string_view lead) { return lead.size() == 1; }));

public:
    explicit AddressPasswords(std::string_view text) : m_text(text) {
        for (const std::string_view lead : kForm.leads) {
            if (std::ranges::find(m_firsts, lead.front(), &FirstOfLead::byte) == m_firsts.end()) {
                m_firsts.push_back({lead.front()});
            }
        }
    }

    Stretch operator()() {
        while ((m_at = nextLead(m_at)) < m_text.size()) {
            const Stretch password = readFromLead();
            if (!password.isNone()) return password;
        }
        return {};
    }

private:
    std::size_t nextLead(std::size_t from) { return kForm.leads.size() == 1 ? nextOf(from) : nextFirstOfLead(from); }

    std::size_t nextOf(std::size_t from) const { return std::min(m_lead.findIn(m_text, from), m_text.size()); }

    /// The next byte that starts a lead. Each such byte is sought apart, since memchr passes over text far faster than
    /// a byte-by-byte test, and where it is found is kept until the reading passes it.
    std::size_t nextFirstOfLead(std::size_t from) {
        std::size_t next = m_text.size();
        for (FirstOfLead& first : m_firsts) {
            if (first.at == kNone || first.at < from) {
                const void* found = std::memchr(m_text.data() + from, first.byte, m_text.size() - from);
                first.at = found ? static_cast<const char*>(found) - m_text.data() : m_text.size();
            }
            next = std::min(next, first.at);
        }
        return next;
    }

    /// Goes past the colon or the slashes that start here, or past the byte that leads neither, and reads the
    /// password of the authority that follows, if one does.
    Stretch readFromLead() {
        const std::size_t lead = m_at;
        if (startsWithIgnoringCase(m_text.substr(lead), kForm.colon)) {
            m_at += kForm.colon.size();
            if (!endsInSpecialScheme(m_text, lead)) return {};
            skipSlashes();
            return readPassword();
        }
        const int slashes = skipSlashes();
        if (slashes == 0) {
            // Backslashes that lead no slash lead none from within them either, so that a long run is read once.
            m_at = std::max(m_at + 1, std::min(m_text.find_first_not_of('\\', m_at), m_text.size()));
            return {};
        }
        return slashes >= 2 || followsSpecialScheme(lead) ? readPassword() : Stretch{};
    }

    /// Whether a special scheme and its colon end at `at`, the start of slashes that an address read before has come
    /// up to.
    bool followsSpecialScheme(std::size_t at) const {
        const std::size_t colon = kForm.colon.size();
        return at >= colon && equalsIgnoringCase(m_text.substr(at - colon, colon), kForm.colon) &&
               endsInSpecialScheme(m_text, at - colon);
    }

    /// Goes past the run of slashes here; returns how many slashes it stands for.
    int skipSlashes() {
        int count = 0;
        while (m_at < m_text.size()) {
            const Slashes slashes = kForm.slashAt(m_text, m_at);
            if (slashes.length == 0) break;
            m_at += slashes.length;
            count += slashes.count;
        }
        return count;
    }

    /// Reads the authority, up to what ends it.
    Stretch readPassword() {
        std::size_t userEnd = kNone, host = kNone;
        while (m_at < m_text.size()) {
            const Piece plain = (*kForm.pieces)[static_cast<unsigned char>(m_text[m_at])];
            const AddressPiece piece = plain == Piece::Escape ? kForm.escapeAt(m_text, m_at) : AddressPiece{plain, 1};
            if (piece.piece == Piece::End) break;
            if (piece.piece == Piece::UserEnd && userEnd == kNone) userEnd = m_at + piece.length;
            if (piece.piece == Piece::HostStart) host = m_at;
            m_at += piece.length;
        }
        if (userEnd == kNone || host == kNone || userEnd >= host) return {};
        return {userEnd, host};
    }

    std::string_view m_text;
    struct FirstOfLead {
        char byte;
        /// Where it is next, from where it was last sought; none before it is first sought.
        std::size_t at = kNone;
    };
    std::vector<FirstOfLead> m_firsts;
    /// The form's one lead, where it has one.
    TextFinder m_lead{kForm.leads.front()};
    std::size_t m_at = 0;
};

}  // namespace

std::vector<SecretSearch> addressPasswordsIn(std::string_view text) {
    return {AddressPasswords<kInText>(text), AddressPasswords<kEncodedOnce>(text),
            AddressPasswords<kEncodedTwice>(text)};
}

}  // namespace engine
