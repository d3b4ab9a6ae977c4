#pragma once

#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

/// A widget that shows a text, in a font ("label" in a layout) or from a character map ("number"). It is as large as
/// its text, until it is given a size: from then on the text is centred in that, and shrunk if it is too wide.
class TextWidget : public Widget {
public:
    void setString(const std::string& text);
    const std::string& getString() const;
};

}  // namespace engine
