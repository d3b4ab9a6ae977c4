#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "services/AwaitedCallback.h"

/// The game's one door to advertising, and to the store's rating and more-games pages.
class AdmobHelper : public engine::Object {
public:
    using Continuation = std::function<void()>;

    static AdmobHelper* getInstance();

    void showAds();
    void hideAd();
    void removeAds();
    /// In screen points; 0 where there is no banner.
    static int getBannerHeight();

    void loadFullScreenAdPopup();
    /// Shows a full-screen ad if one is due and the network can be reached, and runs `callback` once it has closed.
    /// Without an ad, `callback` runs before this returns.
    void showFullScreenAdPopup(const Continuation& callback);
    /// Reports, from any thread, that the full-screen ad has closed.
    static void PostAdFinished();

    void rateUsClicked();
    void moreGamesClicked();

private:
    void showInterstitial(const Continuation& callback);
    void CheckAdStatusFinished();

    AwaitedCallback<Continuation> m_callback;
    bool m_bFirstRequest = true;
    std::int64_t m_nLastAdSecond = 0;
};
