#pragma once

class Trial;

/// One for each outside input and way of spoiling it.
constexpr int kHostileCases = 56;
constexpr int kSampledHostileCases = kHostileCases / 4;

/// Hands the game one damaged or hostile form of what it reads from outside: the earlier edition's databases under a
/// scratch legacy root, or replies, pictures and the update document from servers on 127.0.0.1. The game runs in a
/// process of its own, and the trial fails if it crashes, stalls, holds more than 400 MB (256 MB with the Graph API's
/// replies), changes a legacy file, sends the token to another port or anything over plain HTTP, or lets a token, a raw
/// control character or a line forged by a text from outside into its log.
void ServeHostileInput(Trial& trial);
