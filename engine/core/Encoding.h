#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decoders for data embedded in the code. Bytes are held in strings; malformed input gives nothing.
namespace engine {

std::optional<std::string> decodeBase64(std::string_view text);

std::optional<std::string> inflateGzip(std::string_view compressed);

}  // namespace engine
