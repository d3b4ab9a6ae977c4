#pragma once

#include <string>
#include <string_view>

/// The bytes that a URL holds as they are in every part of it.
inline constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

/// One way that clients percent-encode: the bytes that they leave as they are, whether a space becomes a plus, and the
/// case of the hex digits.
struct PercentStyle {
    std::string_view kept = kUnreserved;
    bool spaceAsPlus = false;
    bool lowerHex = false;
};

/// Escapes a value so that it stays one value in a path, a query or a form body.
std::string PercentEncode(std::string_view value);

/// The value as a client of that style would escape it.
std::string PercentEncode(std::string_view value, const PercentStyle& style);

/// The reverse. A percent sign that starts no escape is kept.
std::string PercentDecode(std::string_view text);
