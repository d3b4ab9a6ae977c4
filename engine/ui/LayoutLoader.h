#pragma once

#include <string_view>

#include "engine/ui/Widget.h"

namespace engine {

/// Builds the widget tree of a layout file (assets/README.md has the format). Null, after an error that names the file,
/// when it is missing or malformed.
Widget* loadLayout(std::string_view file);

}  // namespace engine
