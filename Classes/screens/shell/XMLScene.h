#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/SelectionMarker.h"

/// Tells of a newer version of the game, and offers the way to the store. It is pushed over another scene, to which
/// skipping returns.
class XMLScene : public engine::Layer {
public:
    static engine::Scene* createScene() { return engine::Scene::create(create()); }
    static XMLScene* create() { return engine::makeInitialised<XMLScene>(); }
    virtual bool init();

    void initSceneData(const std::string& link, const std::string& text);

    /// Lets direction keys work the screen.
    void AddSelectionMarker();
    void onKeyPressed(engine::KeyCode key) override;

private:
    void FitMessage();
    void yesButtonClicked();
    void noButtonClicked();

    engine::RefPtr<engine::Label> m_pMessageLabel;
    engine::RefPtr<engine::Menu> m_pButtonsMenu;
    std::string m_oLink;
    engine::RefPtr<DefaultBubbleMenuItem> m_pUpdateButton;
    engine::RefPtr<DefaultBubbleMenuItem> m_pSkipButton;
    engine::RefPtr<SelectionMarker> m_pSelectionMarker;
};
