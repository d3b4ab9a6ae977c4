#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// `text` with every secret hidden, fit for the log: whatever is labelled as an access token, the token that `request`
/// (a URL or a form body) carries wherever it appears, since error replies quote it in plain sentences, and the
/// password of every address that gives one before its host. The text is masked in one pass, and the result ends once
/// it holds `mostBytes`, after the secret that it is in, so that a line cut there costs no more than the line.
std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes = std::string::npos);

/// Whether `text`, a part of a request, may carry an access token: whether it names one at all.
bool MentionsAccessToken(std::string_view text);
