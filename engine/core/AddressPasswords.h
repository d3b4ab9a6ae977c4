#pragma once

#include <string_view>
#include <vector>

#include "engine/core/SecretMask.h"

namespace engine {

/// Finds the password of every address in a text that gives one before its host, wherever a browser reads an authority
/// there: after any run of slashes or backslashes, and after a scheme that browsers read so (https, ws, ftp and the
/// like) with one slash or none; written plain, JSON-escaped however deeply quoted, percent-encoded once (with its
/// slashes encoded or kept) or twice, with or without its scheme.
///
/// One search for each way of writing an address, each reading the text about once; they hold the text, which must
/// outlast them.
std::vector<SecretSearch> addressPasswordsIn(std::string_view text);

}  // namespace engine
