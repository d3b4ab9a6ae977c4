/*
 * Keeps a sprite as the widget's face and hands size and colour on to it, so that the two stay
 * alike.
 */
#include "engine/ui/ImageWidget.h"

namespace engine {

ImageWidget::ImageWidget(std::string_view picture) : m_picture(Sprite::create(picture)) {
    m_picture->setAnchorPoint(kAnchorLowerLeft);
    addFace(m_picture);
    // The base version will do, since the sprite already has this size.
    Widget::setContentSize(m_picture->getContentSize());
}

void ImageWidget::setContentSize(Size size) {
    Widget::setContentSize(size);
    m_picture->setContentSize(size);
}

void ImageWidget::setColor(Rgb color) {
    Widget::setColor(color);
    m_picture->setColor(color);
}

}  // namespace engine
