#pragma once

#include <functional>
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
    /// Fetches the offer for `unit` for the running scene and hands it to `found` once its pictures are decoded, off
    /// the game thread, at the size that this screen shows them; or runs `missing` when there is none. Neither runs
    /// once that scene has been left or is being left, and the scene asks for no second offer while one is under way.
    /// With `presentedByJava` the Java side presents the offer itself.
    static void FetchOffer(const std::string& unit, bool presentedByJava,
                           std::function<void(const SPromotionalAd& ad)> found, std::function<void()> missing);
    /// Opens the offer for `unit` as the menus show it, under their "try a new game" banner, once it has come; runs
    /// `missing` when there is none.
    static void OpenOfferFor(const std::string& unit, engine::Scene* returnScene, std::function<void()> missing);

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
