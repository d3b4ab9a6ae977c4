#pragma once

#include <cstddef>
#include <string>
#include <vector>

class HostileGame;

// Graph replies built to cost the game the most time on text that is small enough to be read whole.

/// Member names of 16 printable bytes, none a quote or a backslash, that are all different and that the standard
/// library's string hash sends to one value, so that a hashed index of them would hold them in one chain.
std::vector<std::string> MakeNamesOfOneHash(std::size_t count);

/// The friends' scores with 100,000 more members whose names share one hash.
void ServeNamesOfOneHash(HostileGame& game);
/// The friends' scores as 4 MB of labelled tokens, in a query's form or in JSON's, each of which the log must mask.
void ServeRepeatedTokens(HostileGame& game);
