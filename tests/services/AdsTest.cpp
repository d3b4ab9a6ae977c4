#include "services/AdmobHelper.h"
#include "tests/services/ServicesTest.h"

namespace {

class FullScreenAdTest : public ServicesTest {
protected:
    FullScreenAdTest() { m_java.answer("HasInternetConnection", true); }

    void request() {
        m_ads.showFullScreenAdPopup([this] { ++m_continued; });
    }
    std::size_t adsShown() const { return m_java.callsTo("showFullScreenAdPopup").size(); }
    void closeAd() {
        AdmobHelper::PostAdFinished();
        runFrames(1);
    }

    AdmobHelper m_ads;
    int m_continued = 0;
};

TEST_F(FullScreenAdTest, TheGameGoesOnOnceAfterTheAdHasClosed) {
    request();
    runFrames(10);
    EXPECT_EQ(adsShown(), 1u);
    EXPECT_EQ(m_continued, 0);

    closeAd();
    runFrames(10);
    EXPECT_EQ(m_continued, 1);
}

TEST_F(FullScreenAdTest, NinetySecondsLieBetweenAdsAndASkippedAdDoesNotRestartThem) {
    request();
    closeAd();

    skipTime(89);
    request();
    EXPECT_EQ(adsShown(), 1u);
    EXPECT_EQ(m_continued, 2);

    skipTime(1);
    request();
    EXPECT_EQ(adsShown(), 2u);
    EXPECT_EQ(m_continued, 2);
}

TEST_F(FullScreenAdTest, OfflineTheGameGoesOnAtOnceAndTheAdStaysDue) {
    m_java.answer("HasInternetConnection", false);
    request();
    EXPECT_EQ(m_continued, 1);

    m_java.answer("HasInternetConnection", true);
    request();
    EXPECT_EQ(adsShown(), 1u);
}

TEST_F(FullScreenAdTest, WithoutAShowMethodTheGameGoesOnAtOnce) {
    m_java.remove("showFullScreenAdPopup");
    request();
    EXPECT_EQ(m_continued, 1);
}

TEST_F(FullScreenAdTest, AContinuationMayAskForTheNextAd) {
    m_ads.showFullScreenAdPopup([this] { request(); });
    skipTime(90);
    closeAd();
    EXPECT_EQ(adsShown(), 2u);

    closeAd();
    EXPECT_EQ(m_continued, 1);
}

}  // namespace
