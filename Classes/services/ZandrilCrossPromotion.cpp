#include "services/ZandrilCrossPromotion.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/GrowingTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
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

/// One of an offer's pictures: where the texture cache keeps it, and its bytes, which it is decoded from and made
/// again from when it is shown larger.
struct OfferPicture {
    std::string key;
    std::shared_ptr<const std::string> bytes;
    /// The most pixels across at which it is shown.
    int width = 0;
    std::optional<Image> image;
    bool isKept = false;

    OfferPicture(const JavaObject& offer, const char* keyField, const char* bytesField, int shownWidth)
        : key(offer.getString(keyField)), width(shownWidth) {
        if (shownWidth <= 0) return;
        if (std::optional<std::string> file = offer.getBytes(bytesField)) {
            bytes = std::make_shared<const std::string>(std::move(*file));
        }
    }

    Size GetMostShown() const { return {static_cast<float>(width), kMostPictureSide}; }

    /// Null when there are no bytes, or they are no picture that is taken.
    Sprite* MakeSprite() {
        TextureCache& textures = TextureCache::instance();
        if (image) {
            const auto remake = [bytes = bytes](Size mostPixels, GrowingTexture::Made made,
                                                IsPictureWanted isPictureWanted) {
                DecodePictureLater(*bytes, mostPixels, std::move(made), std::move(isPictureWanted));
            };
            return Sprite::createWithTexture(textures.addPicture(
                make<GrowingTexture>(std::move(*image), GetMostShown(), remake, bytes->size()), key));
        }
        Texture* kept = isKept ? textures.findPicture(key) : nullptr;
        return kept ? Sprite::createWithTexture(kept) : nullptr;
    }
};

/// An offer whose pictures are being decoded. It is answered in the frame that the last of them comes, so that the
/// sprites made of them last until the end of that frame, as a caller expects.
struct OfferUnderWay {
    SPromotionalAd ad;
    ZandrilCrossPromotion::OfferCallback answer;
    std::vector<OfferPicture> pictures;
    int awaited = 0;

    void Answer() {
        ad.adSprite = pictures[0].MakeSprite();
        if (pictures.size() > 1) ad.buttonSprite = pictures[1].MakeSprite();
        answer(ad.adSprite != nullptr, ad);
    }
};

/// Decodes the offer's pictures, each shrunk to the width at which it is shown, and answers once they are decoded.
void DecodePictures(const std::shared_ptr<OfferUnderWay>& offer, const IsPictureWanted& isPictureWanted) {
    for (std::size_t index = 0; index < offer->pictures.size(); ++index) {
        OfferPicture& picture = offer->pictures[index];
        if (!picture.bytes) continue;
        // A picture that is kept under its key is shown as it is, as a second offer of the same key always was.
        if ((picture.isKept = TextureCache::instance().findPicture(picture.key) != nullptr)) continue;
        ++offer->awaited;
        DecodePictureLater(
            *picture.bytes, picture.GetMostShown(),
            [offer, index](std::optional<Image> image) {
                offer->pictures[index].image = std::move(image);
                if (--offer->awaited == 0) offer->Answer();
            },
            isPictureWanted);
    }
    if (offer->awaited == 0) offer->Answer();
}

/// The pixels of the surface that show so many points of the screen.
int PixelsShowing(float points) {
    return static_cast<int>(std::ceil(points * Director::instance().getPixelsPerPoint()));
}

int FullPictureWidth() {
    return PixelsShowing(ZandrilCrossPromotion::kFullPictureWidth * Director::instance().getVisibleSize().width);
}

/// Reads what every offer has: its texts, which go to the log.
void ReadTexts(const JavaObject& offer, SPromotionalAd& ad) {
    ad.promoName = offer.getString("promoName");
    log("{}", MaskedForLog(ad.promoName, kMostLoggedBytes));
    ad.link = offer.getString("link");
    log("{}", MaskedForLog(ad.link, kMostLoggedBytes));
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

void ZandrilCrossPromotion::adForUnit(const std::string& unit, bool presentedByJava, float buttonWidth,
                                      const OfferCallback& answer, const IsPictureWanted& isPictureWanted) {
    const JavaAnswer reply = callJava(java::promotion::kAdForUnit, {unit, presentedByJava});
    const JavaObject* offer = reply ? ObjectIn(*reply) : nullptr;
    if (!offer) return answer(false, {});

    const auto underWay = std::make_shared<OfferUnderWay>();
    underWay->answer = answer;
    ReadTexts(*offer, underWay->ad);
    underWay->ad.unit = unit;
    underWay->pictures.emplace_back(*offer, "ad", "ad_image_arr", FullPictureWidth());
    underWay->pictures.emplace_back(*offer, "button", "button_image_arr", PixelsShowing(buttonWidth));
    DecodePictures(underWay, isPictureWanted);
}

void ZandrilCrossPromotion::gameResumed(bool flag, const OfferCallback& answer,
                                        const IsPictureWanted& isPictureWanted) {
    const JavaAnswer reply = callJava(java::promotion::kGameResumed, {flag});
    if (!reply) return answer(false, {});
    const auto underWay = std::make_shared<OfferUnderWay>();
    underWay->answer = answer;
    underWay->ad.unit = kPausedUnit;
    const JavaObject* offer = ObjectIn(*reply);
    if (!offer) return answer(false, underWay->ad);

    ReadTexts(*offer, underWay->ad);
    underWay->pictures.emplace_back(*offer, "ad", "ad_image_arr", FullPictureWidth());
    DecodePictures(underWay, isPictureWanted);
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
