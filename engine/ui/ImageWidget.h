#pragma once

#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A widget that shows a picture, stretched to its size. It starts as large as the picture.
class ImageWidget : public Widget {
public:
    static ImageWidget* create(std::string_view picture) { return makeAutoreleased<ImageWidget>(picture); }
    explicit ImageWidget(std::string_view picture);

    void setContentSize(Size size) override;
    void setColor(Rgb color) override;

private:
    RefPtr<Sprite> m_picture;
};

}  // namespace engine
