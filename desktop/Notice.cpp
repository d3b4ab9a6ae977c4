/*
 * Builds a message plate, places it over the running scene as the director's overlay, and takes it
 * away again. ShowNotice scales the text to the screen, CreatePlate lays the label on a painted
 * texture, and PlateY finds a height clear of an open popup. The place is worked out once, when
 * the notice appears, so a popup that opens later does not move it.
 */
#include "desktop/Notice.h"

#include <algorithm>
#include <optional>

#include "engine/action/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "shared/SharedFiles.h"
#include "ui/BasePopUp.h"

using namespace engine;

namespace {

// As fractions of the screen's shorter side and of its height.
constexpr float kFontSize = 0.046f;
constexpr float kHeightOnScreen = 0.86f;

// In font sizes.
constexpr Size kPadding{1.3f, 0.7f};
constexpr float kCornerRadius = 1.0f;
constexpr float kRimWidth = 0.11f;

constexpr Rgba kPlateColor{38, 24, 84, 242};
constexpr Rgba kRimColor{255, 214, 102, 255};

constexpr float kStartScale = 0.8f;
constexpr float kFadeSeconds = 0.25f;
// With a fade at either end, a notice is up for 0.25 + 1.8 + 0.25 = 2.3 seconds.
constexpr float kShowSeconds = 1.8f;

/// How far `point` lies inside a rounded rectangle of this size at the origin; negative outside.
float DepthInside(Point point, Size size, float radius) {
    // Both sides must be at least two radii long, or the bounds of clamp are reversed. The padding
    // adds 1.4 font sizes to the height and the radius is 1, so the label has to be at least 0.6
    // font sizes high.
    const Point nearestCornerCentre(std::clamp(point.x, radius, size.width - radius),
                                    std::clamp(point.y, radius, size.height - radius));
    // For a size of 100x40 and a radius of 10, the point (50, 3) is measured from (50, 10) and
    // lies 3 deep, while (1, 1) is measured from (10, 10) and lies about 2.7 outside. Further in,
    // the depth stops growing at the radius.
    return radius - point.distanceTo(nearestCornerCentre);
}

Rgba Mix(Rgba from, Rgba to, float amount) {
    // The share is clamped because PaintPlate passes depths, which run below 0 and above 1.
    const auto channel = [share = std::clamp(amount, 0.0f, 1.0f)](float a, float b) {
        return static_cast<std::uint8_t>(std::lerp(a, b, share));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

Image PaintPlate(Size size, float radius, float rimWidth) {
    // The rim's own colour without opacity, so that only the alpha changes along the outer edge
    // and no other colour shows in it.
    constexpr Rgba kClear{kRimColor.r, kRimColor.g, kRimColor.b, kTransparent};
    Image plate(static_cast<int>(size.width), static_cast<int>(size.height));
    for (int y = 0; y < plate.getHeight(); ++y) {
        for (int x = 0; x < plate.getWidth(); ++x) {
            const float depth = DepthInside({x + 0.5f, y + 0.5f}, plate.getSize(), radius);
            // A depth in pixels serves as the share, which makes each border one pixel soft. With
            // a rim 3 wide, a depth of 0.5 gives a half-clear rim, 2 the full rim, 3.5 an even mix
            // of rim and plate, and 4 the plate alone.
            plate.row(y)[x] = Mix(kClear, Mix(kRimColor, kPlateColor, depth - rimWidth), depth);
        }
    }
    return plate;
}

Node* CreatePlate(std::string_view text, float fontSize) {
    Label* label = Label::create(text, SharedFiles::getInstance()->GetComboFont(), fontSize);
    const Size size(label->getContentSize().width + 2 * kPadding.width * fontSize,
                    label->getContentSize().height + 2 * kPadding.height * fontSize);
    // Everything is captured by copy, so the painter does not depend on this function's locals.
    const auto paint = [=] { return PaintPlate(size, kCornerRadius * fontSize, kRimWidth * fontSize); };

    Sprite* plate = Sprite::createWithTexture(make<Texture>(size, paint));
    label->setPosition(size.centre());
    plate->addChild(label);
    return plate;
}

/// The panel of a popup that is open on the running screen, and is not on its way out.
std::optional<Rect> FindOpenPanel() {
    Scene* scene = Director::instance().getRunningScene();
    const Node* found = !scene ? nullptr : scene->findNode([](const Node& node) {
        const auto* popup = dynamic_cast<const BasePopUp*>(&node);
        return popup && popup->IsOpen() && !popup->IsClosing();
    });
    if (!found) return std::nullopt;
    // The cast is sound because the search above accepts nothing but a BasePopUp.
    return static_cast<const BasePopUp&>(*found).GetPanelOnScreen();
}

/// High on the screen, unless an open popup reaches up there: then in the middle of the taller strip beside it.
float PlateY(float plateHeight) {
    const float screenHeight = Director::instance().getWinSize().height;
    const float usual = kHeightOnScreen * screenHeight;
    const std::optional<Rect> panel = FindOpenPanel();
    // On a screen 1000 high, a plate 100 high usually spans 810 to 910. A panel from 200 to 800
    // leaves it there. One from 150 to 900 leaves strips of 100 above and 150 below, so the plate
    // is centred at 75.
    if (!panel || usual - plateHeight / 2 >= panel->top() || usual + plateHeight / 2 <= panel->bottom()) return usual;

    const float above = screenHeight - panel->top();
    return above >= panel->bottom() ? panel->top() + above / 2 : panel->bottom() / 2;
}

}  // namespace

void ShowNotice(std::string_view text) {
    const Size screen = Director::instance().getWinSize();
    Node* plate = CreatePlate(text, kFontSize * std::min(screen.width, screen.height));
    plate->setPosition({screen.width / 2, PlateY(plate->getContentSize().height)});
    plate->setScale(kStartScale);
    plate->setOpacity(kTransparent);

    Director::instance().setOverlay(plate);
    // The fade and the pop share the first quarter of a second. Clearing the overlay comes last,
    // when the plate can no longer be seen.
    plate->runAction(
        sequence({spawn({fadeIn(kFadeSeconds), ease(easing::backOut, scaleTo(kFadeSeconds, 1))}), delay(kShowSeconds),
                  fadeOut(kFadeSeconds), call([] { Director::instance().setOverlay(nullptr); })}));
}
