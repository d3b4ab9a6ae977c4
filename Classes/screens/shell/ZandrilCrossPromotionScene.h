#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "services/ZandrilCrossPromotion.h"

/// What stands above the offer. Any other value gives no title.
enum class ECPSceneMode {
    /// `title` names a picture.
    TitleImage = 0,
    /// `title` names the font in which "More Games" is written, in `color`.
    MoreGames = 2,
};

/// Shows one offer of another game over the whole screen. Touching the offer opens it; the close button and the back
/// key decline it.
class ZandrilCrossPromotionScene : public engine::Layer {
public:
    /// The close picture, the title picture and the title colour that the game's screens pass.
    static constexpr const char* kCloseImage = "cross_maingame_x_wqd.png";
    static constexpr const char* kTitleImage = "pc_banner_trynewgame.png";
    static constexpr engine::Rgb kTitleColor{240, 0, 0};

    /// Replaces the running scene, and gives way to `returnScene` afterwards. With a null `returnScene` it is pushed
    /// over the running scene instead. `ad` must have been fetched in this frame.
    static void Open(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeSprite,
                     const SPromotionalAd& ad, const std::string& title, engine::Rgb color, engine::Scene* returnScene);
    /// Opens the offer for `unit` as the menus show it, under their "try a new game" banner. False when there is none.
    static bool OpenOfferFor(const std::string& unit, engine::Scene* returnScene);

    static engine::Scene* createScene(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeSprite,
                                      const SPromotionalAd& ad, const std::string& title, engine::Rgb color,
                                      engine::Scene* returnScene);
    static ZandrilCrossPromotionScene* create(ECPSceneMode mode, engine::Sprite* background,
                                              engine::Sprite* closeSprite, const SPromotionalAd& ad,
                                              const std::string& title, engine::Rgb color, engine::Scene* returnScene);
    virtual bool init(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeSprite,
                      const SPromotionalAd& ad, const std::string& title, engine::Rgb color,
                      engine::Scene* sceneToReturnTo);

    void onKeyReleased(engine::KeyCode key) override;

private:
    void AddTitle(ECPSceneMode mode, const std::string& title, engine::Rgb color, engine::Size offerSize);
    void OfferClicked();
    void closeButtonClicked();

    engine::RefPtr<engine::Scene> returnScene;
    SPromotionalAd promotionalAd;
};
