#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/render/CharMapLabel.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A widget that shows a text, in a font ("label" in a layout) or from a character map ("number"). It is as large as
/// its text, until it is given a size: from then on the text is centred in that, and shrunk if it is too wide.
class TextWidget : public Widget {
public:
    using Text = std::variant<Label*, CharMapLabel*>;

    static TextWidget* create(Text text) { return makeAutoreleased<TextWidget>(text); }
    explicit TextWidget(Text text);

    void setString(std::string_view text);
    const std::string& getString() const;

    void setContentSize(Size size) override;
    void setColor(Rgb color) override;

private:
    Node& getFace() const;
    void layOut();

    Text m_text;
    std::optional<Size> m_fixedSize;
};

}  // namespace engine
