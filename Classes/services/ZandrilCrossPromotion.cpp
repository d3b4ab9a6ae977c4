#include "services/ZandrilCrossPromotion.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "services/JavaMethods.h"
#include "services/Pictures.h"
#include "services/TokenMask.h"

using namespace engine;

namespace {

constexpr const char* kPausedUnit = "paused";
/// Of an offer's name or link, which come from the promotion's server.
constexpr std::size_t kMostLoggedBytes = 256;

const JavaObject* ObjectIn(const JavaValue& value) {
    const auto* object = std::get_if<std::shared_ptr<const JavaObject>>(&value);
    return object ? object->get() : nullptr;
}

Sprite* ReadPicture(const JavaObject& offer, const char* keyField, const char* bytesField) {
    const std::optional<std::string> bytes = offer.getBytes(bytesField);
    return bytes ? SpriteFromPicture(*bytes, offer.getString(keyField)) : nullptr;
}

/// Reads what every offer has: its texts and its full picture.
void ReadOffer(const JavaObject& offer, SPromotionalAd& ad) {
    ad.promoName = offer.getString("promoName");
    log("{}", MaskedForLog(ad.promoName, kMostLoggedBytes));
    ad.link = offer.getString("link");
    log("{}", MaskedForLog(ad.link, kMostLoggedBytes));
    ad.adSprite = ReadPicture(offer, "ad", "ad_image_arr");
}

JavaArguments NameAndUnit(const SPromotionalAd& ad) {
    return {ad.promoName, ad.unit};
}

}  // namespace

ZandrilCrossPromotion* ZandrilCrossPromotion::getInstance() {
    return &immortal<ZandrilCrossPromotion>();
}

bool ZandrilCrossPromotion::hasAdForUnit(const std::string& unit) {
    return callJavaFor<bool>(java::promotion::kHasAdForUnit, {unit});
}

bool ZandrilCrossPromotion::adForUnit(const std::string& unit, bool flag, SPromotionalAd& ad) {
    const JavaAnswer answer = callJava(java::promotion::kAdForUnit, {unit, flag});
    if (!answer) return false;

    ad.adSprite = nullptr;
    ad.buttonSprite = nullptr;
    if (const JavaObject* offer = ObjectIn(*answer)) {
        ReadOffer(*offer, ad);
        ad.unit = unit;
        ad.buttonSprite = ReadPicture(*offer, "button", "button_image_arr");
    }
    return ad.adSprite != nullptr;
}

bool ZandrilCrossPromotion::gameResumed(bool flag, SPromotionalAd& ad) {
    const JavaAnswer answer = callJava(java::promotion::kGameResumed, {flag});
    if (!answer) return false;

    ad.adSprite = nullptr;
    if (const JavaObject* offer = ObjectIn(*answer)) ReadOffer(*offer, ad);
    ad.unit = kPausedUnit;
    return ad.adSprite != nullptr;
}

bool ZandrilCrossPromotion::getVersionUpdateData(SVersionUpdateData& data) {
    const auto update = callJavaFor<std::shared_ptr<const JavaObject>>(java::promotion::kGetVersionUpdateData);
    if (!update) return false;
    data = {update->getString("description"), update->getString("link"), update->getBool("force")};
    return true;
}

bool ZandrilCrossPromotion::showButtonAd(const SPromotionalAd& ad) {
    return callJavaFor<bool>(java::promotion::kShowButtonAd, NameAndUnit(ad));
}

void ZandrilCrossPromotion::openLink(const SPromotionalAd& ad) {
    callJava(java::promotion::kOpenLink, NameAndUnit(ad));
}

void ZandrilCrossPromotion::adShown(const SPromotionalAd& ad) {
    callJava(java::promotion::kAdShown, NameAndUnit(ad));
}

void ZandrilCrossPromotion::adClicked(const SPromotionalAd& ad) {
    callJava(java::promotion::kAdClicked, NameAndUnit(ad));
}

void ZandrilCrossPromotion::adDissmissed() {
    callJava(java::promotion::kAdDismissed);
}

void ZandrilCrossPromotion::setPromotionalAdsEnabled(bool enabled) {
    callJava(java::promotion::kSetAdsEnabled, {enabled});
}

bool ZandrilCrossPromotion::getPromotionalAdsEnabled() {
    return callJavaFor<bool>(java::promotion::kGetAdsEnabled);
}

void ZandrilCrossPromotion::extraDelay() {
    callJava(java::promotion::kExtraDelay);
}
