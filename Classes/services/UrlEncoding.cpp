/*
 * Escapes bytes as a percent sign and two hex digits, and reads such text back. The one-argument
 * encoder only picks which bytes are kept, then hands over to the styled one; decoding leaves a
 * plus as it is.
 */
#include "services/UrlEncoding.h"

#include <fmt/core.h>

#include <charconv>

namespace {

constexpr std::size_t kEscapeLength = 3;

}  // namespace

std::string PercentEncode(std::string_view value) {
    // In a path, these two would name another place.
    const bool isDotSegment = value == "." || value == "..";
    // With nothing kept, ".." becomes "%2E%2E", while "a.b" keeps its dot.
    return PercentEncode(value, {.kept = isDotSegment ? "" : kUnreserved});
}

std::string PercentEncode(std::string_view value, const PercentStyle& style) {
    std::string text;
    for (const char letter : value) {
        if (style.kept.find(letter) != std::string_view::npos) {
            text += letter;
        } else if (letter == ' ' && style.spaceAsPlus) {
            text += '+';
        } else if (style.lowerHex) {
            // Without the cast, a byte above 0x7F would print as a negative number where char is
            // signed.
            text += fmt::format("%{:02x}", static_cast<unsigned char>(letter));
        } else {
            text += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
        }
    }
    return text;
}

std::string PercentDecode(std::string_view text) {
    std::string value;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Parsing stops at the first character that is no hex digit, so the end must be checked:
        // "%4G" stays as it is.
        const bool isEscape =
            text.size() >= kEscapeLength && text.front() == '%' &&
            std::from_chars(text.data() + 1, text.data() + kEscapeLength, byte, 16).ptr == text.data() + kEscapeLength;
        value += isEscape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(isEscape ? kEscapeLength : 1);
    }
    return value;
}
