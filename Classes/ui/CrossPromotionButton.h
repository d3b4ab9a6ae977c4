#pragma once

#include <functional>

#include "engine/render/PictureWanted.h"
#include "engine/ui/Menu.h"

struct SPromotionalAd;

/// A small offer of another game in a corner of a play screen, with a close button beside it.
class CrossPromotionButton : public engine::Menu {
public:
    struct Options {
        /// Where the offer's centre goes, given the size at which it shows.
        std::function<engine::Point(engine::Size size)> place;
        /// Whether a tap may open the offer just now; empty for always.
        std::function<bool()> mayOpen;
    };

    /// Fetches the offer, whose pictures are decoded off the game thread, and hands `made` the button, which has
    /// reported the offer as shown and fades in; or null when there is no offer. Nothing is made, nor reported, once
    /// `isPictureWanted` no longer wants it.
    static void FetchIfOffered(const Options& options, std::function<void(CrossPromotionButton* button)> made,
                               engine::IsPictureWanted isPictureWanted);
    CrossPromotionButton(const SPromotionalAd& offer, const Options& options);

    /// Disables both items and fades them out.
    void Close();
};
