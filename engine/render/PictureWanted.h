#pragma once

#include <functional>

namespace engine {

/// Whether whoever asked for a picture still wants it. It is asked on the game thread while the picture is on its way:
/// when its bytes come, and at the start of each frame while they wait to be decoded. An empty one always wants it.
using IsPictureWanted = std::function<bool()>;

}  // namespace engine
