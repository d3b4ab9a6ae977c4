#pragma once

#include <string>

namespace engine {
class Sprite;
}

/// An offer of another game. The sprites are autoreleased and not owned: build nodes from them in the frame that
/// fetched the offer, and use only the texts of a copy that is kept longer.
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

    static ZandrilCrossPromotion* getInstance();

    bool hasAdForUnit(const std::string& unit);
    /// Fills `ad`, and answers whether it has its full picture. With `flag` the Java side presents the offer itself.
    bool adForUnit(const std::string& unit, bool flag, SPromotionalAd& ad);
    /// As adForUnit() for the unit "paused", which has no button picture.
    bool gameResumed(bool flag, SPromotionalAd& ad);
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
