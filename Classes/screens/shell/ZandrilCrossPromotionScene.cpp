/*
 * Fetches a promotional offer and shows it on a screen of its own, with a close button and, where
 * there is room, a title. OpenOfferFor() asks through FetchOffer() and hands what it finds to
 * Open(), which builds the scene; when there is no offer, `missing` runs instead. A request is
 * bound to the scene that was running when it was made, and its answer is dropped once that scene
 * has gone or is changing. With a return scene the screen replaces and is replaced; without one it
 * is pushed and popped.
 */
#include "screens/shell/ZandrilCrossPromotionScene.h"

#include "engine/core/Immortal.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Menu.h"
#include "shared/SharedFiles.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

// As shares of the screen.
constexpr float kOfferWidth = ZandrilCrossPromotion::kFullPictureWidth;
constexpr float kTitleTop = 0.98f;
// As shares of the height that the offer leaves free.
constexpr float kTitleImageHeight = 1.0f / 3;
constexpr float kTitleFontSize = 1.0f / 4;
/// As a share of the offer's width.
constexpr float kCloseWidth = 0.15f;

constexpr int kOfferZOrder = 1;
constexpr int kCloseZOrder = 2;

/// On a screen taller than 9:16 the free height would make the title wider than the screen.
Node* CreateTitleImage(const std::string& file, float freeHeight, float maxWidth) {
    Sprite* image = Sprite::create(file);
    FitHeight(*image, kTitleImageHeight * freeHeight);
    if (image->getBoundingBox().size.width > maxWidth) FitWidth(*image, maxWidth);
    return image;
}

Node* CreateTitleText(const std::string& font, Rgb color, float freeHeight, float maxWidth) {
    Label* text = Label::create("More Games", font, kTitleFontSize * freeHeight);
    const float width = text->getContentSize().width;
    // Text width grows with the font size, so one division fits it: a free height of 800 gives a
    // font of 200, and a text 1200 wide with 900 allowed comes down to 150.
    if (width > maxWidth) text->setFontSize(text->getFontSize() * maxWidth / width);
    text->setColor(color);
    return text;
}

}  // namespace

void ZandrilCrossPromotionScene::Open(ECPSceneMode mode, Sprite* background, Sprite* closeSprite,
                                      const SPromotionalAd& ad, const std::string& title, Rgb color,
                                      Scene* returnScene) {
    Scene* transition =
        slideIn(Edge::Bottom, 0, createScene(mode, background, closeSprite, ad, title, color, returnScene));
    // closeButtonClicked() makes the matching choice; the two must agree, or closing would pop a
    // scene that was not pushed.
    returnScene ? Director::instance().replaceScene(transition) : Director::instance().pushScene(transition);
    ZandrilCrossPromotion::getInstance()->adShown(ad);
}

void ZandrilCrossPromotionScene::FetchOffer(const std::string& unit, bool presentedByJava,
                                            std::function<void(const SPromotionalAd& ad)> found,
                                            std::function<void()> missing) {
    const WeakPtr<Scene> asking = Director::instance().getRunningScene();
    WeakPtr<Scene>& underWay = immortal<WeakPtr<Scene>>();
    // One mark serves all requests. A second request from the same scene is dropped while the
    // first is unanswered, and neither of its callbacks runs. Two null pointers do not count as
    // the same scene.
    if (underWay.get() && underWay.get() == asking.get()) return;
    underWay = asking;

    const auto isPictureWanted = [asking] {
        const Director& director = Director::instance();
        return asking.get() && director.getRunningScene() == asking.get() && !director.isChangingScene();
    };
    const auto answer = [asking, isPictureWanted, found = std::move(found), missing = std::move(missing)](
                            bool hasOffer, const SPromotionalAd& ad) {
        WeakPtr<Scene>& underWay = immortal<WeakPtr<Scene>>();
        // The mark comes off before the check below, or a scene whose answer was dropped during a
        // transition could not ask again. A mark that another scene has set since is left in
        // place.
        if (underWay.get() == asking.get()) underWay = {};
        if (!isPictureWanted()) return;
        hasOffer ? found(ad) : missing();
    };
    // The offer's button is not shown here.
    ZandrilCrossPromotion::getInstance()->adForUnit(unit, presentedByJava, 0, answer, isPictureWanted);
}

void ZandrilCrossPromotionScene::OpenOfferFor(const std::string& unit, Scene* returnScene,
                                              std::function<void()> missing) {
    if (!ZandrilCrossPromotion::getInstance()->hasAdForUnit(unit)) return missing();
    // The callback holds a reference to the return scene, which is not on the screen yet and must
    // last until the answer comes.
    FetchOffer(
        unit, false,
        [returnScene = RefPtr<Scene>(returnScene)](const SPromotionalAd& ad) {
            Open(ECPSceneMode::TitleImage, Sprite::create(SharedFiles::getInstance()->GetMainBackgroundImage()),
                 Sprite::create(kCloseImage), ad, kTitleImage, kTitleColor, returnScene);
        },
        std::move(missing));
}

Scene* ZandrilCrossPromotionScene::createScene(ECPSceneMode mode, Sprite* background, Sprite* closeSprite,
                                               const SPromotionalAd& ad, const std::string& title, Rgb color,
                                               Scene* returnScene) {
    return Scene::create(create(mode, background, closeSprite, ad, title, color, returnScene));
}

ZandrilCrossPromotionScene* ZandrilCrossPromotionScene::create(ECPSceneMode mode, Sprite* background,
                                                               Sprite* closeSprite, const SPromotionalAd& ad,
                                                               const std::string& title, Rgb color,
                                                               Scene* returnScene) {
    return makeInitialised<ZandrilCrossPromotionScene>(mode, background, closeSprite, ad, title, color, returnScene);
}

bool ZandrilCrossPromotionScene::init(ECPSceneMode mode, Sprite* background, Sprite* closeSprite,
                                      const SPromotionalAd& ad, const std::string& title, Rgb color,
                                      Scene* sceneToReturnTo) {
    returnScene = sceneToReturnTo;
    promotionalAd = ad;
    setKeypadEnabled(true);
    StretchOverScreen(*background);
    addChild(background);

    MenuItem* offer = MenuItem::create(ad.adSprite, ad.adSprite, [this](MenuItem*) { OfferClicked(); });
    offer->setName("offer");
    offer->setZOrder(kOfferZOrder);
    FitWidth(*offer, kOfferWidth * getContentSize().width);
    // Taken after FitWidth(), since the title's room and the close button's size and place follow
    // from the offer's size as shown.
    const Size offerSize = offer->getBoundingBox().size;
    AddTitle(mode, title, color, offerSize);

    MenuItem* close = MenuItem::create(closeSprite, closeSprite, [this](MenuItem*) { closeButtonClicked(); });
    close->setName("close_btn");
    close->setZOrder(kCloseZOrder);
    FitWidth(*close, kCloseWidth * offerSize.width);
    // On the offer's corner, unless a tall offer would carry it off the screen.
    const float highest = (getContentSize().height - close->getBoundingBox().size.height) / 2;
    // Measured from the middle of the screen. With a screen 1920 high and a close button 120 high
    // the limit is 900: an offer 1700 high puts the button at 850, while one 1900 high would put
    // it at 950 and is held to 900.
    close->setPosition({offerSize.width / 2, std::min(offerSize.height / 2, highest)});

    addChild(Menu::create({offer, close}));
    return true;
}

void ZandrilCrossPromotionScene::AddTitle(ECPSceneMode mode, const std::string& title, Rgb color, Size offerSize) {
    const Size screen = getContentSize();
    const float freeHeight = screen.height - offerSize.height;
    // An offer as tall as the screen goes without a title, whose size would come out as zero or
    // less.
    if (freeHeight <= 0) return;

    Node* node = nullptr;
    // Here `title` is a picture's file and the colour goes unused. A picture may span the screen,
    // a text only the offer's width.
    if (mode == ECPSceneMode::TitleImage) node = CreateTitleImage(title, freeHeight, screen.width);
    if (mode == ECPSceneMode::MoreGames) node = CreateTitleText(title, color, freeHeight, offerSize.width);
    if (!node) return;
    node->setName("title");
    node->setAnchorPoint({0.5f, 1});
    node->setPosition({screen.width / 2, kTitleTop * screen.height});
    addChild(node);
}

void ZandrilCrossPromotionScene::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) closeButtonClicked();
}

void ZandrilCrossPromotionScene::OfferClicked() {
    // Following the offer also leaves this screen, and the dismissal is reported as it is for the
    // close button.
    closeButtonClicked();
    ZandrilCrossPromotion::getInstance()->openLink(promotionalAd);
}

void ZandrilCrossPromotionScene::closeButtonClicked() {
    ZandrilCrossPromotion::getInstance()->adDissmissed();
    if (!returnScene) return Director::instance().popScene();
    Director::instance().replaceScene(moveIn(Edge::Top, 0, returnScene));
}
