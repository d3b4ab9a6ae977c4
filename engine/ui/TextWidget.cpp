/*
 * Presents either kind of label as one widget, through visits to the variant that holds it. A
 * change of text or size ends in layOut, which sets the widget's size and the face's place and
 * scale together.
 */
#include "engine/ui/TextWidget.h"

namespace engine {

TextWidget::TextWidget(Text text) : m_text(text) {
    addFace(&getFace());
    layOut();
}

Node& TextWidget::getFace() const {
    return *std::visit([](Node* face) { return face; }, m_text);
}

void TextWidget::setString(std::string_view text) {
    std::visit([text](auto* face) { face->setString(text); }, m_text);
    layOut();
}

const std::string& TextWidget::getString() const {
    return std::visit([](auto* face) -> const std::string& { return face->getString(); }, m_text);
}

void TextWidget::setContentSize(Size size) {
    m_fixedSize = size;
    layOut();
}

void TextWidget::setColor(Rgb color) {
    Widget::setColor(color);
    getFace().setColor(color);
}

void TextWidget::layOut() {
    Node& face = getFace();
    const Size natural = face.getContentSize();
    const Size size = m_fixedSize.value_or(natural);
    Widget::setContentSize(size);
    face.setPosition(size.centre());
    // Only the width counts: a text 200 wide in a widget 100 wide gets scale 0.5.
    face.setScale(natural.width > size.width ? size.width / natural.width : 1);
}

}  // namespace engine
