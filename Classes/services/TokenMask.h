#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

/// The longest access token that the game takes. Real ones are a few hundred bytes. The log keeps a token out in some
/// 70 forms, up to six times its length each, and each request in flight that carries it holds them again, so a longer
/// one from outside would cost memory and time without bound; 2 KB leaves room for tokens to grow several times over.
inline constexpr std::size_t kMostAccessTokenBytes = 2048;

/// Keeps the access token that the Java side has given out of every later line of the log, in each form in which the
/// game sends it or a reply may quote it, whatever request the line is about. It is in use until the Java side gives
/// another, and then kept as long as requests carry it and for a while after.
void HoldAccessToken(std::string_view token);

/// Keeps the token that `request` (a URL or a form body) carries out of the log, in each form, as long as this lives.
engine::LogSecretsInUse HoldSentToken(std::string_view request);

/// `text` with every secret hidden, fit for the log: whatever is labelled as an access token, the token that `request`
/// (a URL or a form body) carries and the tokens held wherever they appear, since error replies quote them in plain
/// sentences, and the password of every address that gives one before its host, in each form of `AddressPasswordsIn`.
/// Secrets that overlap are hidden as one, to the furthest end of them all. The text is masked
/// in one pass, and the result ends once it holds `mostBytes`, after the secret that it is in, so that a line cut there
/// costs no more than the line.
std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes = std::string::npos);

/// `text` masked and escaped for the log, in at most `mostBytes`.
std::string MaskedForLog(std::string_view text, std::size_t mostBytes, std::string_view request = {});

/// Whether `text`, a part of a request, may carry an access token: whether it names one at all.
bool MentionsAccessToken(std::string_view text);
