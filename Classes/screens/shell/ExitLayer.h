#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/SelectionMarker.h"

/// Asks, over the whole screen, whether to leave the game. The maker's logo under the question opens its web site.
class ExitLayer : public engine::Layer {
public:
    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static ExitLayer* create() { return engine::makeInitialised<ExitLayer>(); }
    virtual bool init();

private:
    engine::Menu* initMenu(float y);
    void yesButtonClicked();
    void noButtonClicked();
    /// There is no page of other games to open.
    void moreGamesButtonClicked() {}
    void brenmorLinkClicked();

    engine::RefPtr<DefaultBubbleMenuItem> m_pYesButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pNoButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pMoreGamesButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pLogoButton;
    engine::RefPtr<engine::Menu> m_pMenu;
    engine::RefPtr<SelectionMarker> m_pSelectionMarker;
};
