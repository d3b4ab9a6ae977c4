/*
 * Passes ad and store commands to the Java activity and spaces out full-screen ads. A request for
 * one either runs its callback at once or parks it in m_callback. There a per-frame poll waits for
 * adChanged, the flag that PostAdFinished raises from any thread.
 */
#include "services/AdmobHelper.h"

#include <atomic>

#include "engine/core/Clock.h"
#include "engine/core/Immortal.h"
#include "services/BubblesClient.h"
#include "services/JavaMethods.h"

using namespace engine;

namespace {

constexpr int kSecondsBetweenAds = 90;

std::atomic<bool> adChanged = false;

}  // namespace

AdmobHelper* AdmobHelper::getInstance() {
    return &immortal<AdmobHelper>();
}

void AdmobHelper::showAds() {
    callJava(java::activity::kShowBanner);
}

void AdmobHelper::hideAd() {
    callJava(java::activity::kHideBanner);
}

void AdmobHelper::removeAds() {
    callJava(java::activity::kRemoveAds);
}

int AdmobHelper::getBannerHeight() {
    return callJavaFor<int>(java::activity::kGetBannerHeight);
}

void AdmobHelper::loadFullScreenAdPopup() {
    callJava(java::activity::kLoadFullScreenAd);
}

void AdmobHelper::showFullScreenAdPopup(const Continuation& callback) {
    const auto now = static_cast<std::int64_t>(secondsSinceEpoch());
    // After an ad at second 1000, a request at 1089 is refused and one at 1090 is due. An offline
    // request leaves m_nLastAdSecond alone, so the next one is still due.
    const bool isDue = std::exchange(m_bFirstRequest, false) || now - m_nLastAdSecond >= kSecondsBetweenAds;
    if (isDue && BubblesClient::getInstance()->buHasInternetConnection()) {
        m_nLastAdSecond = now;
        showInterstitial(callback);
    } else if (callback) {
        callback();
    }
}

void AdmobHelper::showInterstitial(const Continuation& callback) {
    m_callback.Await(callback, [this] { CheckAdStatusFinished(); });
    // If the Java call fails, no ad will close, so the wait ends here.
    if (!callJava(java::activity::kShowFullScreenAd)) m_callback.Deliver();
}

void AdmobHelper::PostAdFinished() {
    adChanged = true;
}

void AdmobHelper::CheckAdStatusFinished() {
    if (adChanged.exchange(false)) m_callback.Deliver();
}

void AdmobHelper::rateUsClicked() {
    callJava(java::activity::kRateUs);
}

void AdmobHelper::moreGamesClicked() {
    callJava(java::activity::kMoreGames);
}
