#include "services/TokenMask.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/core/TextLimits.h"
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

/// Finds the first of a few short texts, or of a few bytes, that a text holds at or after a place, hex digits in
/// either case. A table of the bytes that may lead one keeps the search to one look at each byte.
class SymbolSearch {
public:
    SymbolSearch(std::vector<std::string_view> texts, std::string_view bytes)
        : m_texts(std::move(texts)), m_bytes(bytes) {
        for (const char byte : bytes) {
            m_leads[static_cast<unsigned char>(byte)] = true;
        }
        for (const std::string_view text : m_texts) {
            m_leads[static_cast<unsigned char>(text[0])] = true;
        }
    }

    std::size_t find(std::string_view text, std::size_t from) const {
        if (m_bytes.empty() && m_texts.size() == 1) return FindOne(text, from);
        for (; from < text.size(); ++from) {
            if (m_leads[static_cast<unsigned char>(text[from])] && lengthAt(text, from) > 0) return from;
        }
        return kNone;
    }

    /// How long the symbol at `at` is; 0 when there is none.
    std::size_t lengthAt(std::string_view text, std::size_t at) const {
        if (m_bytes.find(text[at]) != kNone) return 1;
        for (const std::string_view symbol : m_texts) {
            if (StartsWithIgnoringCase(text.substr(at), symbol)) return symbol.size();
        }
        return 0;
    }

private:
    /// The one text, skipping to each byte that leads it.
    std::size_t FindOne(std::string_view text, std::size_t from) const {
        const char lead = m_texts.front()[0];
        for (; from < text.size(); ++from) {
            const void* found = std::memchr(text.data() + from, lead, text.size() - from);
            if (!found) return kNone;
            from = static_cast<const char*>(found) - text.data();
            if (lengthAt(text, from) > 0) return from;
        }
        return kNone;
    }

    std::vector<std::string_view> m_texts;
    std::string_view m_bytes;
    std::array<bool, 256> m_leads{};
};

/// The first place at or after a position where a search finds something, asked for places that never go back: what
/// was found once answers every place up to it, so that all the questions together read the text about once.
class NextPlace {
public:
    NextPlace(std::string_view text, SymbolSearch search) : m_text(text), m_search(std::move(search)) {}

    std::size_t operator()(std::size_t from) {
        if (m_from == kNone || from < m_from || from > m_found) {
            m_from = from;
            m_found = m_search.find(m_text, from);
        }
        return m_found;
    }

    std::size_t lengthAt(std::size_t at) const { return m_search.lengthAt(m_text, at); }

private:
    std::string_view m_text;
    SymbolSearch m_search;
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
    explicit LabelledTokens(std::string_view text) : m_text(text), m_valueEnds(text, {{}, kValueEnds}) {}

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
    NextPlace m_valueEnds;
    std::size_t m_at = 0;
};

/// How one way of writing an address marks its parts: "https://user:password@host", its JSON form
/// "https:\/\/user:password@host", and its form percent-encoded in a query, "https%3A%2F%2Fuser%3Apassword%40host".
/// The scheme may be left out.
struct AddressForm {
    std::string_view authorityStart;
    std::vector<std::string_view> userEnds;
    std::vector<std::string_view> hostStarts;
    /// What ends the part of an address that holds its user, password, host and port.
    std::vector<std::string_view> authorityEnds;
    std::string_view authorityEndBytes;
};

constexpr std::string_view kAuthorityEndBytes = "/?#\"'\\<> \t\r\n";

const AddressForm kAddressForms[] = {
    {"//", {":"}, {"@"}, {}, kAuthorityEndBytes},
    {"\\/\\/", {":"}, {"@"}, {}, kAuthorityEndBytes},
    {"%2F%2F", {"%3A", ":"}, {"%40", "@"}, {"%2F", "%3F", "%23"}, "/?#&\"'\\<> \t\r\n"},
};

/// The password of every address written in one form. It runs to the last mark of the host before the host, so that
/// a password with such a mark of its own is hidden whole, however a client would split it.
class AddressPasswords {
public:
    AddressPasswords(std::string_view text, const AddressForm& form)
        : m_text(text),
          m_form(form),
          m_starts({form.authorityStart}, {}),
          m_ends(text, {form.authorityEnds, form.authorityEndBytes}),
          m_userEnds(text, {form.userEnds, {}}),
          m_hostStarts(text, {form.hostStarts, {}}) {}

    Stretch operator()() {
        while ((m_at = m_starts.find(m_text, m_at)) != kNone) {
            m_at += m_form.authorityStart.size();
            const std::size_t end = std::min(m_ends(m_at), m_text.size());
            std::size_t host = kNone;
            for (std::size_t mark = m_hostStarts(m_at); mark < end; mark = m_hostStarts(mark + 1)) {
                host = mark;
            }
            const std::size_t userEnd = m_userEnds(m_at);
            if (host == kNone || userEnd >= host) continue;
            const std::size_t start = userEnd + m_userEnds.lengthAt(userEnd);
            if (start < host) return {start, host};
        }
        return {};
    }

private:
    std::string_view m_text;
    const AddressForm& m_form;
    SymbolSearch m_starts;
    NextPlace m_ends;
    NextPlace m_userEnds;
    NextPlace m_hostStarts;
    std::size_t m_at = 0;
};

/// The value as a JSON string holds it, with or without its slashes escaped.
std::string JsonEscaped(std::string_view value, bool escapesSlashes) {
    std::string text;
    for (const char letter : value) {
        if (letter == '"' || letter == '\\' || (letter == '/' && escapesSlashes)) {
            text += {'\\', letter};
        } else if (static_cast<unsigned char>(letter) < ' ') {
            text += fmt::format("\\u{:04x}", static_cast<unsigned>(letter));
        } else {
            text += letter;
        }
    }
    return text;
}

std::vector<std::string> WithoutRepeats(std::vector<std::string> texts) {
    std::ranges::sort(texts);
    const auto repeated = std::ranges::unique(texts);
    texts.erase(repeated.begin(), repeated.end());
    return texts;
}

/// Every form in which the game sends a token, or a reply may quote it: as it is, percent-encoded once or twice (a
/// batch of requests nests one query in another), and as JSON writes it.
std::vector<std::string> TokenForms(std::string_view token) {
    if (token.empty()) return {};
    const std::string encoded = PercentEncode(token);
    std::string lowerEncoded = encoded;
    for (std::size_t at = lowerEncoded.find('%'); at != kNone; at = lowerEncoded.find('%', at + 1)) {
        std::transform(lowerEncoded.begin() + at + 1, lowerEncoded.begin() + at + 3, lowerEncoded.begin() + at + 1,
                       [](char digit) { return digit >= 'A' && digit <= 'F' ? digit - 'A' + 'a' : digit; });
    }
    std::vector<std::string> forms{
        std::string(token),      encoded, lowerEncoded, PercentEncode(encoded), JsonEscaped(token, false),
        JsonEscaped(token, true)};
    return WithoutRepeats(std::move(forms));
}

}  // namespace

void HoldAccessToken(std::string_view token) {
    for (const std::string& form : TokenForms(token)) {
        engine::addLogSecret(form);
    }
}

std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes) {
    const Stretch sent = LabelledTokens(request)();
    std::vector<std::string> literals = engine::logSecrets();
    if (!sent.isNone()) {
        const std::string_view token = request.substr(sent.start, sent.end - sent.start);
        literals.emplace_back(token);
        std::ranges::copy(TokenForms(PercentDecode(token)), std::back_inserter(literals));
    }

    literals = WithoutRepeats(std::move(literals));
    std::vector<engine::SecretSearch> searches;
    for (const std::string& literal : literals) {
        searches.emplace_back(engine::OccurrenceSearch(text, literal));
    }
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
