#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "tests/screens/shell/ShellTest.h"
#include "tests/support/ScreenShapes.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class CrossPromotionSceneTest : public ShellTest {
protected:
    void SetUp() override { m_beneath = show(Layer::create()); }

    /// Pushes the screen over the running one.
    void Open(ECPSceneMode mode, Size picture) {
        Sprite* adSprite = Sprite::create();
        adSprite->setContentSize(picture);
        const SPromotionalAd ad{.promoName = "Other", .spare = "", .unit = "starter", .link = "", .adSprite = adSprite};
        const char* title = mode == ECPSceneMode::MoreGames ? "any font" : ZandrilCrossPromotionScene::kTitleImage;
        ZandrilCrossPromotionScene::Open(mode, Sprite::create("level-bg.png"),
                                         Sprite::create(ZandrilCrossPromotionScene::kCloseImage), ad, title, kBlack,
                                         nullptr);
        ASSERT_TRUE(Reaches<ZandrilCrossPromotionScene>());
    }

    Layer* m_beneath = nullptr;
};

TEST_F(CrossPromotionSceneTest, LaysOutAroundTheOffer) {
    Open(ECPSceneMode::TitleImage, {200, 100});
    EXPECT_NEAR(findShown("offer")->getBoundingBox().size.width, 576, 0.01);
    EXPECT_LT(centreOnScreen(*findShown("close_btn")).distanceTo({360 + 288, 640 + 144}), 0.01);
    EXPECT_NEAR(findShown("title")->getBoundingBox().top(), 0.98 * 1280, 0.01);

    Open(ECPSceneMode::MoreGames, {200, 100});
    EXPECT_NEAR(findShown("title")->getBoundingBox().size.width, 576, 2);

    Open(static_cast<ECPSceneMode>(1), {200, 100});
    EXPECT_EQ(findShown("title"), nullptr);
}

TEST_F(CrossPromotionSceneTest, AnOfferTallerThanTheScreenHasNoTitleAndCanBeClosed) {
    for (const ECPSceneMode mode : {ECPSceneMode::TitleImage, ECPSceneMode::MoreGames}) {
        Open(mode, {100, 300});
        EXPECT_EQ(Running<Layer>()->findNode([](const Node& node) { return node.getName() == "title"; }), nullptr);
        ASSERT_TRUE(press("close_btn"));
        EXPECT_EQ(Running<Layer>(), m_beneath);
    }
    EXPECT_THAT(m_java.callsTo("openLink"), ElementsAre());
}

TEST_F(CrossPromotionSceneTest, TouchingTheOfferLeavesAndThenOpensIt) {
    Open(ECPSceneMode::TitleImage, {200, 100});
    tap({20, 20});
    ASSERT_TRUE(press("offer"));

    EXPECT_EQ(Running<Layer>(), m_beneath);
    EXPECT_THAT(m_java.calls(), ElementsAre("adShown(Other, starter)", "adDissmissed()", "openLink(Other, starter)"));
}

TEST_F(CrossPromotionSceneTest, AnOfferAnsweredWhileTheSceneIsBeingChangedIsNotOpened) {
    ProvideOffer();
    int found = 0;
    int missing = 0;
    const auto fetch = [&] {
        ZandrilCrossPromotionScene::FetchOffer(
            ZandrilCrossPromotion::kStarterUnit, false, [&](const SPromotionalAd&) { ++found; }, [&] { ++missing; });
    };
    fetch();
    awaitReplies();
    ASSERT_EQ(found, 1);

    // Its picture is kept now, so the offer is answered at once: here after another scene has been asked for, in the
    // same frame, as by a second press.
    director().replaceScene(Scene::create());
    ASSERT_EQ(director().getRunningScreen(), m_beneath);
    fetch();
    awaitReplies();
    EXPECT_EQ(found, 1);
    EXPECT_EQ(missing, 0);
}

class CrossPromotionOnEveryShape : public CrossPromotionSceneTest, public testing::WithParamInterface<ScreenShape> {};

TEST_P(CrossPromotionOnEveryShape, TheTitleStaysOnTheScreen) {
    director().setScreen(GetParam().size, GetParam().dpi);
    for (const ECPSceneMode mode : {ECPSceneMode::TitleImage, ECPSceneMode::MoreGames}) {
        Open(mode, {600, 400});
        EXPECT_TRUE(LiesOnScreen(*findShown("title"), GetParam().size));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrossPromotionOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
