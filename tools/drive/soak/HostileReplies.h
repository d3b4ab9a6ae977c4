#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class HostileGame;

// Graph replies built to cost the game the most time or memory on text that is small enough to be read whole.

/// The kinds of value that cost the game the most memory for their bytes.
enum class ValueShape { EmptyObjects, EmptyArrays, NestedArrays, NestedObjects, Zeros, ShortStrings, ManyKeys };
inline constexpr std::array kValueShapes{ValueShape::EmptyObjects,  ValueShape::EmptyArrays, ValueShape::NestedArrays,
                                         ValueShape::NestedObjects, ValueShape::Zeros,       ValueShape::ShortStrings,
                                         ValueShape::ManyKeys};
const char* NameOf(ValueShape shape);

/// Member names of 16 printable bytes, none a quote or a backslash, that are all different and that the standard
/// library's string hash sends to one value, so that a hashed index of them would hold them in one chain.
std::vector<std::string> MakeNamesOfOneHash(std::size_t count);

/// The friends' scores with 100,000 more members whose names share one hash.
void ServeNamesOfOneHash(HostileGame& game);
/// The friends' scores as 4 MB of labelled tokens, in a query's form or in JSON's, each of which the log must mask.
void ServeRepeatedTokens(HostileGame& game);
/// A reply of `items` values of one shape, or as many as fit in `bytes`.
std::string MakeReplyOfValues(ValueShape shape, std::size_t bytes, std::size_t items);
/// The most items of one shape, in a reply of at most `bytes`, that the game still reads: within a hundredth, found by
/// halving, in this process.
std::size_t CountMostItemsRead(ValueShape shape, std::size_t bytes);
/// The friends' scores with values of a shape that the trial picks, as many as fit in the largest reply that is taken.
void ServeValuesThatFillAReply(HostileGame& game);
/// The same with as many values as are read.
void ServeMostValuesThatAreRead(HostileGame& game);
