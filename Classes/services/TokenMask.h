#pragma once

#include <string>
#include <string_view>

/// `text` with every access token hidden, fit for the log: whatever is labelled as one, and the token that `request`
/// (a URL or a form body) carries wherever it appears, since error replies quote it in plain sentences.
std::string MaskAccessTokens(std::string text, std::string_view request);

/// Whether `text`, a part of a request, may carry an access token: whether it names one at all.
bool MentionsAccessToken(std::string_view text);
