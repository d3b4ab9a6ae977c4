#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// One line of text made of the equal cells of a picture, anchored at its centre. A character that the picture lacks
/// leaves a gap.
class CharMapLabel : public Node {
public:
    /// The cells run from left to right and then from top to bottom, starting with `firstChar`.
    static CharMapLabel* create(std::string_view text, std::string_view file, Size cellSize, char firstChar = '0');

    CharMapLabel(std::string_view text, std::string_view file, Size cellSize, char firstChar);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    RefPtr<Texture> m_texture;
    Size m_cellSize;
    char m_firstChar;
    std::string m_text;
};

}  // namespace engine
