#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

/// The longest access token that the game takes. Real ones are a few hundred bytes. The log keeps a token out in some
/// hundred forms, up to six times its length each, so a longer one from outside would cost memory and time without
/// bound; 2 KB leaves room for tokens to grow several times over.
inline constexpr std::size_t kMostAccessTokenBytes = 2048;

/// Keeps the access token that the Java side has given out of every later line of the log, in each form in which the
/// game sends it or a reply may quote it, whatever request the line is about. It is in use until the Java side gives
/// another, and then kept as long as requests carry it and for a while after.
void HoldAccessToken(std::string_view token);

/// Keeps the token that `request` (a URL or a form body) carries in use for as long as this lives, when it is the token
/// that the Java side gave last: then a later token does not push it out of the log while the request is in flight.
/// What a request carries under the token's name and is no token of the game's, as a friend's id from a reply may, is
/// no secret of the game's to be held in every form: it is hidden where it is labelled, and in the lines about that
/// request as the request writes it and as it decodes (`MaskSecrets`). So no reply costs the log more than its own
/// tokens do.
std::shared_ptr<const engine::LogSecretsInUse> HoldSentToken(std::string_view request);

/// `text` with every secret hidden, fit for the log: whatever is labelled as an access token, the token that `request`
/// (a URL or a form body) carries, as it is written there and decoded, and the tokens held, in all their forms,
/// wherever they appear, since error replies quote them in plain sentences, and the password of every address that
/// gives one before its host, in each form of `engine::addressPasswordsIn`. Secrets that overlap are hidden as one, to
/// the furthest end of them all. The text is masked in one pass, and the result ends once it holds `mostBytes`, after
/// the secret that it is in, so that a line cut there costs no more than the line.
std::string MaskSecrets(std::string_view text, std::string_view request, std::size_t mostBytes = std::string::npos);

/// `text` masked and escaped for the log, in at most `mostBytes`.
std::string MaskedForLog(std::string_view text, std::size_t mostBytes, std::string_view request = {});

/// Whether `text`, a part of a request, may carry an access token: whether it names one at all.
bool MentionsAccessToken(std::string_view text);
