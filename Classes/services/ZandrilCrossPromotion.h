#pragma once

#include <functional>
#include <string>

#include "services/Pictures.h"

namespace engine {
class Sprite;
}

/// An offer of another game. The sprites are autoreleased and not owned: build nodes from them in the frame that the
/// offer was answered in, and use only the texts of a copy that is kept longer.
struct SPromotionalAd {
    std::string promoName;
    std::string spare;
    /// The placement that the offer was fetched for.
    std::string unit;
    std::string link;
    engine::Sprite* adSprite = nullptr;
    engine::Sprite* buttonSprite = nullptr;
};

/// An offer of a newer version of this game.
struct SVersionUpdateData {
    std::string description;
    std::string link;
    bool force = false;
};

/// Fetches offers from the app's Java cross-promotion class, and reports what became of them.
class ZandrilCrossPromotion {
public:
    static constexpr const char* kStarterUnit = "starter";
    static constexpr const char* kMoreGamesUnit = "moregames";
    static constexpr const char* kButtonUnit = "button";
    /// Of the screen's width: how wide the offer's own screen shows its full picture, to whose pixels it is shrunk.
    static constexpr float kFullPictureWidth = 0.8f;

    /// Told whether the offer has its full picture, and the offer with the sprites of its pictures.
    using OfferCallback = std::function<void(bool hasOffer, const SPromotionalAd& ad)>;

    static ZandrilCrossPromotion* getInstance();

    bool hasAdForUnit(const std::string& unit);
    /// Reads the offer that the Java side has for `unit`, has its pictures decoded off the game thread, each shrunk to
    /// the pixels it covers on the surface that shows it, and answers once they are: in a later frame, or at once when
    /// there is nothing to decode (no offer, or pictures already kept under their keys). Shown larger later, as when
    /// the window grows, a picture is decoded again to match, up to its own size. The button picture is shown
    /// `buttonWidth` points wide; at zero it is not decoded. `answer` runs exactly once unless the game shuts down
    /// first; pictures that `isPictureWanted` no longer wants when their turn comes are not decoded. With
    /// `presentedByJava` the Java side presents the offer itself, and the caller shows nothing of it.
    void adForUnit(const std::string& unit, bool presentedByJava, float buttonWidth, const OfferCallback& answer,
                   const IsPictureWanted& isPictureWanted = {});
    /// As adForUnit() for the unit "paused", which has no button picture.
    void gameResumed(bool flag, const OfferCallback& answer, const IsPictureWanted& isPictureWanted = {});
    bool getVersionUpdateData(SVersionUpdateData& data);

    bool showButtonAd(const SPromotionalAd& ad);
    void openLink(const SPromotionalAd& ad);
    void adShown(const SPromotionalAd& ad);
    void adClicked(const SPromotionalAd& ad);
    void adDissmissed();

    void setPromotionalAdsEnabled(bool enabled);
    bool getPromotionalAdsEnabled();
    void extraDelay();
};
