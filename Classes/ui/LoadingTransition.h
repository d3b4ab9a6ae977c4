#pragma once

#include <functional>

#include "engine/scene/Transition.h"

/// A transition that has the incoming screen build its content halfway through. It takes 2.4 seconds, whatever duration
/// it is given.
class LoadingTransition : public engine::Transition {
public:
    using Transition::Transition;

    /// Null without a scene.
    static LoadingTransition* create(float duration, engine::Scene* scene);

    /// What runs when the transition finishes. An empty callback changes nothing.
    void SetCallback(std::function<void()> callback);

    void finish() override;

protected:
    void onEnter() override;

private:
    void loaded();
    void finished();

    std::function<void()> m_pCallback;
    engine::RefPtr<engine::ColorLayer> m_pFadeLayer;
};
