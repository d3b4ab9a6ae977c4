#include "services/TokenMask.h"

#include <algorithm>
#include <array>

#include "services/UrlEncoding.h"

namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kTokenName = "access_token";
/// What leads from the name to the value: in a query, in a query nested in another, and in JSON.
constexpr std::array<std::string_view, 4> kSeparators{"=", "%3D", "\":\"", "\": \""};
constexpr std::string_view kValueEnds = "&\"' \r\n";

/// A stretch of a text.
struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
};

/// The first value at or after `from` that is labelled as a token; empty when there is none.
Span FindToken(std::string_view text, std::size_t from = 0) {
    while ((from = text.find(kTokenName, from)) != std::string_view::npos) {
        from += kTokenName.size();
        for (const std::string_view separator : kSeparators) {
            if (!text.substr(from).starts_with(separator)) continue;
            const std::size_t start = from + separator.size();
            const std::size_t end = std::min(text.find_first_of(kValueEnds, start), text.size());
            if (end > start) return {start, end - start};
        }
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
