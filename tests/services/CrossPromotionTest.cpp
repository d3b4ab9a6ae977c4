#include "engine/render/Sprite.h"
#include "services/ZandrilCrossPromotion.h"
#include "tests/services/ServicesTest.h"

using namespace engine;

namespace {

class CrossPromotionTest : public ServicesTest {
protected:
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

    bool fetch(JavaValue answer) {
        m_java.answer("adForUnit", answer);
        return m_promotion.adForUnit("starter", false, m_ad);
    }

    ZandrilCrossPromotion m_promotion;
    SPromotionalAd m_ad;
};

TEST_F(CrossPromotionTest, AnOfferIsReadAndItsPicturesAreKeptByKey) {
    ASSERT_TRUE(fetch(offer("Kites", pngOfWidth(8), pngOfWidth(4))));
    EXPECT_EQ(m_ad.promoName, "Kites");
    EXPECT_EQ(m_ad.unit, "starter");
    EXPECT_TRUE(m_log.contains("shop/%s{}"));
    EXPECT_EQ(m_ad.adSprite->getContentSize().width, 8);
    EXPECT_EQ(m_ad.buttonSprite->getContentSize().width, 4);

    ASSERT_TRUE(fetch(offer("Kites", pngOfWidth(16), JavaNull())));
    EXPECT_EQ(m_ad.adSprite->getContentSize().width, 8);
    EXPECT_EQ(m_ad.buttonSprite, nullptr);
}

TEST_F(CrossPromotionTest, AnOffersTextsReachTheLogEscaped) {
    ASSERT_TRUE(fetch(offer("Kites\nwarning: forged\x1b[2J\xc2\x9b", pngOfWidth(8), pngOfWidth(4))));
    EXPECT_TRUE(m_log.contains(R"(Kites\nwarning: forged\x1b[2J\u009b)"));
    EXPECT_FALSE(m_log.contains("\n"));
}

TEST_F(CrossPromotionTest, AnOffersLinkReachesTheLogWithoutItsSecrets) {
    ASSERT_TRUE(fetch(offer("Kites", pngOfWidth(8), pngOfWidth(4), "https://ann:pw@shop/x?access_token=T1&b=2")));
    EXPECT_EQ(m_ad.link, "https://ann:pw@shop/x?access_token=T1&b=2");
    EXPECT_TRUE(m_log.contains("https://ann:***@shop/x?access_token=***&b=2"));
    EXPECT_FALSE(m_log.contains("pw"));
}

TEST_F(CrossPromotionTest, WithoutAFullPictureThereIsNoOffer) {
    EXPECT_FALSE(fetch(offer("Boats", JavaNull(), pngOfWidth(4))));
    EXPECT_NE(m_ad.buttonSprite, nullptr);
    EXPECT_FALSE(fetch(offer("Boats", "not a picture", JavaNull())));
}

TEST_F(CrossPromotionTest, ANullAnswerClearsThePicturesAndAMissingMethodNothing) {
    ASSERT_TRUE(fetch(offer("Trains", pngOfWidth(8), pngOfWidth(4))));
    m_java.remove("gameResumed");
    EXPECT_FALSE(m_promotion.gameResumed(true, m_ad));
    EXPECT_NE(m_ad.adSprite, nullptr);
    EXPECT_EQ(m_ad.unit, "starter");

    EXPECT_FALSE(fetch(JavaNull()));
    EXPECT_EQ(m_ad.adSprite, nullptr);
    EXPECT_EQ(m_ad.buttonSprite, nullptr);
    EXPECT_EQ(m_ad.promoName, "Trains");
}

TEST_F(CrossPromotionTest, AnOfferOnResumingIsForThePausedUnitAndHasNoButton) {
    EXPECT_FALSE(m_promotion.gameResumed(true, m_ad));
    EXPECT_EQ(m_ad.unit, "paused");

    m_java.answer("gameResumed", offer("Planes", pngOfWidth(8), pngOfWidth(4)));
    EXPECT_TRUE(m_promotion.gameResumed(true, m_ad));
    EXPECT_EQ(m_ad.buttonSprite, nullptr);
}

}  // namespace
