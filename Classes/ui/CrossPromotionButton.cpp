/*
 * Turns a fetched offer into a menu of two items, the offer's picture and a cross. The fetch ends
 * in a callback that builds the button, reports the offer as shown and only then hands the button
 * over. Opening the offer or tapping the cross ends in Close(), which leaves the menu in its
 * parent with both items disabled and faded out.
 */
#include "ui/CrossPromotionButton.h"

#include "engine/action/Actions.h"
#include "services/ZandrilCrossPromotion.h"
#include "shared/SharedMembers.h"
#include "ui/DefaultBubbleMenuItem.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

/// In ball widths.
constexpr float kOfferWidth = 1.6f;
constexpr float kFadeSeconds = 0.2f;

}  // namespace

void CrossPromotionButton::FetchIfOffered(const Options& options,
                                          std::function<void(CrossPromotionButton* button)> made,
                                          IsPictureWanted isPictureWanted) {
    ZandrilCrossPromotion& bridge = *ZandrilCrossPromotion::getInstance();
    const std::string unit = ZandrilCrossPromotion::kButtonUnit;
    // Here `made` runs before this function returns.
    if (!bridge.hasAdForUnit(unit)) return made(nullptr);

    const float buttonWidth = kOfferWidth * SharedMembers::getInstance()->GetBallWidth();
    const auto answer = [options, made, isPictureWanted](bool hasOffer, const SPromotionalAd& offer) {
        // A caller that has lost interest gets no answer at all, not even null.
        if (!isPictureWanted()) return;
        if (!hasOffer || !offer.buttonSprite) return made(nullptr);
        auto* button = makeAutoreleased<CrossPromotionButton>(offer, options);
        ZandrilCrossPromotion::getInstance()->adShown(offer);
        made(button);
    };
    bridge.adForUnit(unit, false, buttonWidth, answer, isPictureWanted);
}

CrossPromotionButton::CrossPromotionButton(const SPromotionalAd& offer, const Options& options) {
    const float ballWidth = SharedMembers::getInstance()->GetBallWidth();
    MenuItem* open = MenuItem::create(offer.buttonSprite, nullptr, [this, offer, mayOpen = options.mayOpen](MenuItem*) {
        // A refused tap leaves the offer in place for another try.
        if (mayOpen && !mayOpen()) return;
        ZandrilCrossPromotion::getInstance()->showButtonAd(offer);
        Close();
    });
    open->setName("offer_btn");
    FitWidth(*open, kOfferWidth * ballWidth);
    // Measured after the fitting, so that `place` gets the size on screen and not the picture's
    // own.
    const Size offerSize = open->getBoundingBox().size;
    open->setPosition(options.place(offerSize));

    Sprite* cross = Sprite::create("cross_maingame_x_wqd.png");
    const float scale = ScaleForWidth(*cross, ballWidth);
    MenuItem* close =
        DefaultBubbleMenuItem::menuWithSprites(cross, cross, scale, scale, [this](MenuItem*) { Close(); });
    close->setName("close_offer_btn");
    const Size closeSize = close->getBoundingBox().size;
    // The cross overlaps the offer's lower edge by a quarter of its height. For an offer 160 high
    // and a cross of 100 by 100, its centre lies 25 to the left of the offer's centre and 105
    // below it.
    close->setPosition(open->getPosition() - Point(closeSize.width / 4, offerSize.height / 2 + closeSize.height / 4));

    setPosition({});
    for (MenuItem* item : {close, open}) {
        item->setOpacity(kTransparent);
        item->runAction(fadeIn(kFadeSeconds));
        addChild(item);
    }
}

void CrossPromotionButton::Close() {
    for (Node* child : getChildren()) {
        // The cast holds only while the constructor's two menu items are the sole children.
        static_cast<MenuItem*>(child)->setEnabled(false);
        child->runAction(fadeOut(kFadeSeconds));
    }
}
