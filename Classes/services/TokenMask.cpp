#include "services/TokenMask.h"

#include <algorithm>
#include <array>
#include <functional>

#include "services/UrlEncoding.h"

namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kTokenName = "access_token";
/// What leads from the name to the value in a query, and in a query nested in another.
constexpr std::array<std::string_view, 2> kQuerySeparators{"=", "%3D"};
/// Blanks that JSON allows around a colon.
constexpr std::string_view kJsonBlanks = " \t\r\n";
constexpr std::string_view kValueEnds = "&\"'\\ \t\r\n";
/// What leads from an address's scheme to its user, password and host.
constexpr std::string_view kAuthorityStart = "://";
/// What ends the part of an address that holds its user, password, host and port.
constexpr std::string_view kAuthorityEnds = "/?#\"'\\<> \t\r\n";

/// A stretch of a text; one that starts at npos is none.
struct Span {
    std::size_t start = std::string_view::npos;
    std::size_t length = 0;

    std::size_t end() const { return start + length; }
};

/// Past a quote at `at`, or one escaped as it is in JSON that is quoted in a string; npos when there is none.
std::size_t SkipQuote(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '\\') ++at;
    return at < text.size() && text[at] == '"' ? at + 1 : std::string_view::npos;
}

/// Where the value labelled by the name that ends at `at` starts; npos when the name labels none. In JSON the name's
/// closing quote, a colon and the value's opening quote may have any blanks between them.
std::size_t ValueStart(std::string_view text, std::size_t at) {
    for (const std::string_view separator : kQuerySeparators) {
        if (text.substr(at).starts_with(separator)) return at + separator.size();
    }
    at = SkipQuote(text, at);
    if (at == std::string_view::npos) return at;
    at = text.find_first_not_of(kJsonBlanks, at);
    if (at == std::string_view::npos || text[at] != ':') return std::string_view::npos;
    return SkipQuote(text, text.find_first_not_of(kJsonBlanks, at + 1));
}

/// The first value at or after `from` that is labelled as a token.
Span FindLabelledToken(std::string_view text, std::size_t from) {
    while ((from = text.find(kTokenName, from)) != std::string_view::npos) {
        from += kTokenName.size();
        const std::size_t start = ValueStart(text, from);
        if (start == std::string_view::npos) continue;
        const std::size_t end = std::min(text.find_first_of(kValueEnds, start), text.size());
        if (end > start) return {start, end - start};
    }
    return {};
}

Span FindText(std::string_view text, std::string_view secret, std::size_t from) {
    return secret.empty() ? Span{} : Span{text.find(secret, from), secret.size()};
}

/// The first password at or after `from` of an address such as "https://user:password@host". It runs to the last '@'
/// before the host, so that a password with an '@' of its own is hidden whole, however a client would split it.
Span FindAddressPassword(std::string_view text, std::size_t from) {
    while ((from = text.find(kAuthorityStart, from)) != std::string_view::npos) {
        from += kAuthorityStart.size();
        const std::string_view authority = text.substr(from, text.find_first_of(kAuthorityEnds, from) - from);
        const std::size_t hostStart = authority.rfind('@');
        const std::size_t colon = authority.substr(0, hostStart).find(':');
        if (hostStart == std::string_view::npos || colon == std::string_view::npos || colon + 1 == hostStart) continue;
        return {from + colon + 1, hostStart - colon - 1};
    }
    return {};
}

}  // namespace

std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes) {
    const Span sent = FindLabelledToken(request, 0);
    const std::string_view token = sent.start == std::string_view::npos ? "" : request.substr(sent.start, sent.length);
    const std::string decodedToken = PercentDecode(token);
    const std::array<std::function<Span(std::size_t from)>, 4> finders{
        [&](std::size_t from) { return FindText(text, token, from); },
        [&](std::size_t from) { return FindText(text, decodedToken, from); },
        [&](std::size_t from) { return FindLabelledToken(text, from); },
        [&](std::size_t from) { return FindAddressPassword(text, from); },
    };
    // The next secret of each kind. Each is looked for again only once the masking has passed its start, so that every
    // search goes over a stretch of the text once.
    std::array<Span, finders.size()> next;
    for (std::size_t kind = 0; kind < finders.size(); ++kind) {
        next[kind] = finders[kind](0);
    }

    std::string masked;
    for (std::size_t at = 0; at < text.size() && masked.size() < mostBytes;) {
        const Span secret = *std::ranges::min_element(next, {}, &Span::start);
        const std::size_t plainEnd = std::min(secret.start, text.size());
        const std::size_t plain = std::min(plainEnd - at, mostBytes - masked.size());
        masked.append(text.substr(at, plain));
        at += plain;
        if (at != secret.start) continue;
        masked += kMask;
        at = secret.end();
        for (std::size_t kind = 0; kind < finders.size(); ++kind) {
            if (next[kind].start < at) next[kind] = finders[kind](at);
        }
    }
    return masked;
}

bool MentionsAccessToken(std::string_view text) {
    return text.find(kTokenName) != std::string_view::npos;
}
