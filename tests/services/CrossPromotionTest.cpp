#include "engine/render/DecodingWorker.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "services/ZandrilCrossPromotion.h"
#include "tests/engine/render/RenderTest.h"
#include "tests/services/ServicesTest.h"

using namespace engine;

namespace {

/// What an offer's fetch answered, with its sprites held past the frame that made them.
struct Answer {
    bool hasOffer = false;
    SPromotionalAd ad;
    RefPtr<Sprite> full;
    RefPtr<Sprite> button;

    float FullWidth() const { return full->getTexture()->getContentSize().width; }
    float ButtonWidth() const { return button->getTexture()->getContentSize().width; }
};

class CrossPromotionTest : public ServicesTest {
protected:
    static constexpr int kButtonWidth = 40;

    /// The pictures' keys are made from the name.
    static JavaValue offer(const std::string& name, JavaArgument fullPicture, JavaArgument buttonPicture,
                           const std::string& link = "shop/%s{}") {
        return FakeJavaObject::with({{"promoName", name},
                                     {"link", link},
                                     {"ad", name + " ad"},
                                     {"ad_image_arr", fullPicture},
                                     {"button", name + " button"},
                                     {"button_image_arr", buttonPicture}});
    }

    /// How each fetch is told of its offer, as it is answered.
    ZandrilCrossPromotion::OfferCallback record() {
        return [this](bool hasOffer, const SPromotionalAd& ad) {
            m_answers.push_back({hasOffer, ad, ad.adSprite, ad.buttonSprite});
        };
    }

    /// The one answer to the fetch, once every picture is decoded.
    Answer fetch(JavaValue answer) {
        m_java.answer("adForUnit", answer);
        m_promotion.adForUnit("starter", false, kButtonWidth, record());
        return awaitAnswer();
    }

    Answer awaitAnswer() {
        awaitReplies();
        EXPECT_EQ(m_answers.size(), 1);
        return m_answers.empty() ? Answer{} : std::exchange(m_answers, {}).front();
    }

    ZandrilCrossPromotion m_promotion;
    std::vector<Answer> m_answers;
};

TEST_F(CrossPromotionTest, AnOffersPicturesAreDecodedOffTheGameThreadAtTheSizeTheyAreShown) {
    const float shownWidth = ZandrilCrossPromotion::kFullPictureWidth * director().getVisibleSize().width;
    m_java.answer("adForUnit", offer("Kites", blackPngOfSide(2048), blackPngOfSide(300)));
    m_promotion.adForUnit("starter", false, kButtonWidth, record());
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(DecodingWorker::instance().hasPendingPictures());

    const Answer kites = awaitAnswer();
    ASSERT_TRUE(kites.hasOffer);
    EXPECT_EQ(kites.ad.promoName, "Kites");
    EXPECT_EQ(kites.ad.unit, "starter");
    EXPECT_NEAR(kites.FullWidth(), shownWidth, 1);
    EXPECT_EQ(kites.ButtonWidth(), kButtonWidth);
    EXPECT_TRUE(m_log.contains("shop/%s{}"));

    // Pictures already kept under their keys are shown at once, as they are, whatever the new bytes.
    m_java.answer("adForUnit", offer("Kites", pngOfWidth(16), JavaNull()));
    m_promotion.adForUnit("starter", false, kButtonWidth, record());
    ASSERT_EQ(m_answers.size(), 1);
    EXPECT_EQ(m_answers[0].full->getTexture(), kites.full->getTexture());
    EXPECT_EQ(m_answers[0].button, nullptr);
}

TEST_F(CrossPromotionTest, AnOffersPicturesAreKeptAtThePixelsTheyCoverAndMadeAgainWhenShownOnMore) {
    // A phone draws its screen of 720 points on 1,440 pixels.
    director().setPixelsPerPoint(2);
    const float shownWidth = ZandrilCrossPromotion::kFullPictureWidth * director().getVisibleSize().width;
    const Answer kites = fetch(offer("Kites", blackPngOfSide(2048), blackPngOfSide(300)));
    ASSERT_TRUE(kites.hasOffer);
    EXPECT_EQ(kites.full->getTexture()->paint().getWidth(), 1152);
    EXPECT_EQ(kites.button->getTexture()->paint().getWidth(), 2 * kButtonWidth);

    // Shown as the offer's screen shows it, on a window that grows to three pixels a point, then past the picture's
    // own size, then shrinks again.
    Sprite& full = *kites.full;
    const Size points = full.getContentSize();
    full.setScale(shownWidth / points.width);
    const auto pixelsAcross = [&](float pixelsPerPoint) {
        const Drawing drawing(&full, pixelsPerPoint);
        awaitReplies();
        return drawing.textures.at(0)->paint().getWidth();
    };
    EXPECT_EQ(pixelsAcross(2), 1152);
    EXPECT_EQ(pixelsAcross(3), 1728);
    EXPECT_EQ(pixelsAcross(4), 2048);
    EXPECT_EQ(pixelsAcross(1), 2048);
    EXPECT_EQ(full.getTexture(), TextureCache::instance().findPicture("Kites ad"));
    EXPECT_EQ(full.getTexture()->getContentSize(), points);
}

TEST_F(CrossPromotionTest, AHostThatGivesANewScreenHasItsPicturesDecodedAPixelAPointUntilItSaysOtherwise) {
    // The pixels a point of the old screen covered say nothing of the new one's.
    director().setPixelsPerPoint(2);
    director().setScreen({768, 1024}, 160);
    const Answer kites = fetch(offer("Kites", blackPngOfSide(2048), JavaNull()));
    ASSERT_TRUE(kites.hasOffer);
    EXPECT_EQ(kites.full->getTexture()->paint().getWidth(), 615);
}

TEST_F(CrossPromotionTest, AnOffersPictureIsRefusedPastTheCapsOfEveryPictureFromOutside) {
    // What follows the last chunk of a PNG is never read, so only the cap on its bytes can refuse the second.
    const std::string picture = blackPngOfSide(64);
    const auto padded = [&](std::size_t bytes) { return picture + std::string(bytes - picture.size(), '\0'); };
    EXPECT_TRUE(fetch(offer("Kites", padded(kMostPictureBytes), JavaNull())).hasOffer);
    EXPECT_FALSE(fetch(offer("Boats", padded(kMostPictureBytes + 1), JavaNull())).hasOffer);
    EXPECT_FALSE(fetch(offer("Planes", blackPngOfSide(kMostPictureSide + 1), JavaNull())).hasOffer);
    EXPECT_EQ(m_log.linesWith("A picture of 2097153 bytes is refused: it has more than 2097152").size(), 1u);
    EXPECT_EQ(m_log.linesWith("A PNG of 2049 x 2049 pixels is refused").size(), 1u);
}

TEST_F(CrossPromotionTest, AnOffersTextsReachTheLogEscaped) {
    ASSERT_TRUE(fetch(offer("Kites\nwarning: forged\x1b[2J\xc2\x9b", pngOfWidth(8), pngOfWidth(4))).hasOffer);
    EXPECT_TRUE(m_log.contains(R"(Kites\nwarning: forged\x1b[2J\u009b)"));
    EXPECT_FALSE(m_log.contains("\n"));
}

TEST_F(CrossPromotionTest, AnOffersLinkReachesTheLogWithoutItsSecrets) {
    const Answer kites =
        fetch(offer("Kites", pngOfWidth(8), pngOfWidth(4), "https://ann:pw@shop/x?access_token=T1&b=2"));
    EXPECT_EQ(kites.ad.link, "https://ann:pw@shop/x?access_token=T1&b=2");
    EXPECT_TRUE(m_log.contains("https://ann:***@shop/x?access_token=***&b=2"));
    EXPECT_FALSE(m_log.contains("pw"));
}

TEST_F(CrossPromotionTest, WithoutAFullPictureThereIsNoOffer) {
    const Answer boats = fetch(offer("Boats", JavaNull(), pngOfWidth(4)));
    EXPECT_FALSE(boats.hasOffer);
    EXPECT_NE(boats.button, nullptr);
    EXPECT_FALSE(fetch(offer("Boats", "not a picture", JavaNull())).hasOffer);

    // A caller that does not show the button has it left undecoded.
    m_java.answer("adForUnit", offer("Planes", pngOfWidth(8), pngOfWidth(4)));
    m_promotion.adForUnit("moregames", false, 0, record());
    const Answer planes = awaitAnswer();
    EXPECT_TRUE(planes.hasOffer);
    EXPECT_EQ(planes.button, nullptr);
}

TEST_F(CrossPromotionTest, ANullAnswerOrAMissingMethodIsAnsweredAtOnceWithNoOffer) {
    m_java.answer("adForUnit", JavaNull());
    m_promotion.adForUnit("starter", false, kButtonWidth, record());
    m_java.remove("gameResumed");
    m_promotion.gameResumed(true, record());
    ASSERT_EQ(m_answers.size(), 2);
    for (const Answer& answer : m_answers) {
        EXPECT_FALSE(answer.hasOffer);
        EXPECT_EQ(answer.full, nullptr);
        EXPECT_EQ(answer.button, nullptr);
    }
}

TEST_F(CrossPromotionTest, AnOfferOnResumingIsForThePausedUnitAndHasNoButton) {
    m_promotion.gameResumed(true, record());
    ASSERT_EQ(m_answers.size(), 1);
    EXPECT_FALSE(m_answers[0].hasOffer);
    EXPECT_EQ(m_answers[0].ad.unit, "paused");
    m_answers.clear();

    m_java.answer("gameResumed", offer("Planes", pngOfWidth(8), pngOfWidth(4)));
    m_promotion.gameResumed(true, record());
    const Answer planes = awaitAnswer();
    EXPECT_TRUE(planes.hasOffer);
    EXPECT_EQ(planes.ad.unit, "paused");
    EXPECT_EQ(planes.button, nullptr);
}

}  // namespace
