#pragma once

#include <string>
#include <string_view>

/// Escapes a value so that it stays one value in a path, a query or a form body.
std::string PercentEncode(std::string_view value);

/// The reverse. A percent sign that starts no escape is kept.
std::string PercentDecode(std::string_view text);
