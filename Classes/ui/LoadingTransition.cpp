/*
 * Holds a scene change for 1.2 seconds, has the incoming scene build itself, then waits another
 * 1.2 seconds and finishes, in a chain that onEnter() starts with a timer and that runs through
 * loaded() and finished() to finish().
 */
#include "ui/LoadingTransition.h"

#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr float kSecondsBeforeLoading = 1.2f;
constexpr float kSecondsAfterLoading = 1.2f;
constexpr float kFadeDelay = 0.3f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

LoadingTransition* LoadingTransition::create(float duration, Scene* scene) {
    return scene ? makeAutoreleased<LoadingTransition>(duration, scene) : nullptr;
}

void LoadingTransition::SetCallback(std::function<void()> callback) {
    if (callback) m_pCallback = std::move(callback);
}

void LoadingTransition::onEnter() {
    m_pFadeLayer = ColorLayer::create(withOpacity(kBlack, kTransparent));
    addChild(m_pFadeLayer);
    scheduleOnce("loaded", kSecondsBeforeLoading, [this](float) { loaded(); });
}

void LoadingTransition::loaded() {
    getIncomingScene()->setScene();
    finished();
}

void LoadingTransition::finished() {
    m_pFadeLayer->runAction(sequence({delay(kFadeDelay), fadeOut(kFadeSeconds)}));
    // On the transition itself, so that the wait ends with it when another scene overtakes it.
    runAction(sequence({delay(kSecondsAfterLoading), call([this] { finish(); })}));
}

void LoadingTransition::finish() {
    Transition::finish();
    // The callback leaves the member before it runs, so a second finish() cannot repeat it. It
    // comes after the base class has finished its own work.
    if (const auto callback = std::exchange(m_pCallback, nullptr)) callback();
}
