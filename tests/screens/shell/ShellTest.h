#pragma once

#include "engine/platform/FileSystem.h"
#include "engine/render/CharMapLabel.h"
#include "engine/scene/Transition.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/WelcomeScreen.h"
#include "shared/SharedMembers.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJava.h"

/// The fixture of the screens around the game: the real application, with a Java side that records its calls.
class ShellTest : public EngineTest {
protected:
    ShellTest() { *SharedMembers::getInstance() = {}; }

    template <class Screen>
    static Screen* Running() {
        return director().getRunningScreen<Screen>();
    }

    template <class Screen>
    [[nodiscard]] bool Reaches() {
        return runUntil([] { return Running<Screen>() && !director().isChangingScene(); }, 2);
    }

    /// The node of that name in the running scene, shown or not.
    template <class T = engine::Node>
    static T* Find(const std::string& name) {
        return dynamic_cast<T*>(
            director().getRunningScene()->findNode([&](const engine::Node& node) { return node.getName() == name; }));
    }

    /// The digits of the character-map label of that name.
    static std::string Number(const std::string& name) {
        const auto* label = Find<engine::CharMapLabel>(name);
        return label ? label->getString() : "";
    }

    /// The side from which a scene is sliding in; nothing when none is.
    static std::optional<engine::Edge> IncomingEdge() {
        const auto* transition = dynamic_cast<engine::Transition*>(director().getRunningScene());
        if (!transition) return std::nullopt;
        return transition->getIncomingScene()->getPositionX() < 0 ? engine::Edge::Left : engine::Edge::Right;
    }

    void LaunchToMenu() {
        ASSERT_TRUE(launch(engine::make<AppDelegate>()));
        ASSERT_TRUE(Reaches<WelcomeScreen>());
    }

    void OpenExitPopup() {
        pressKey(engine::KeyCode::Back);
        runSeconds(0.5);
    }

    /// From now on the Java side has an offer for every unit.
    /// Until the offer that a press has asked for has come, its picture decoded: the press itself is answered once
    /// its button has bounced.
    void AwaitOffer() {
        runSeconds(0.5);
        awaitReplies();
    }

    void ProvideOffer() {
        const std::string picture = engine::FileSystem::instance().read("logo.png").value();
        m_java.answer("hasAdForUnit", true);
        m_java.answer("adForUnit", FakeJavaObject::with({{"promoName", std::string("Other")},
                                                         {"ad", std::string("offer")},
                                                         {"ad_image_arr", picture}}));
    }

    FakeJava m_java;
};
