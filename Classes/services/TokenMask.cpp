#include "services/TokenMask.h"

#include <algorithm>
#include <array>

#include "services/UrlEncoding.h"

namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kTokenName = "access_token";
/// What leads from the name to the value in a query, and in a query nested in another.
constexpr std::array<std::string_view, 2> kQuerySeparators{"=", "%3D"};
/// Blanks that JSON allows around a colon.
constexpr std::string_view kJsonBlanks = " \t\r\n";
constexpr std::string_view kValueEnds = "&\"'\\ \t\r\n";

/// A stretch of a text.
struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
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

/// The first value at or after `from` that is labelled as a token; empty when there is none.
Span FindToken(std::string_view text, std::size_t from = 0) {
    while ((from = text.find(kTokenName, from)) != std::string_view::npos) {
        from += kTokenName.size();
        const std::size_t start = ValueStart(text, from);
        if (start == std::string_view::npos) continue;
        const std::size_t end = std::min(text.find_first_of(kValueEnds, start), text.size());
        if (end > start) return {start, end - start};
    }
    return {};
}

void MaskAll(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
        text.replace(at, secret.size(), kMask);
    }
}

}  // namespace

std::string MaskAccessTokens(std::string text, std::string_view request) {
    const Span sent = FindToken(request);
    const std::string_view token = request.substr(sent.start, sent.length);
    MaskAll(text, token);
    MaskAll(text, PercentDecode(token));

    for (Span value = FindToken(text); value.length > 0; value = FindToken(text, value.start)) {
        text.replace(value.start, value.length, kMask);
    }
    return text;
}

bool MentionsAccessToken(std::string_view text) {
    return text.find(kTokenName) != std::string_view::npos;
}
