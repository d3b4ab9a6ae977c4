/*
 * Checks a transition that carries the director from one scene to the next: it builds the incoming
 * screen midway, hands over to it at the end and makes its callback then. The first test stops the
 * clock just before and just after each of these moments.
 */
#include "ui/LoadingTransition.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct CountingScreen : Layer {
    void setScene() override { ++builds; }
    int builds = 0;
};

using LoadingTransitionTest = EngineTest;

TEST_F(LoadingTransitionTest, BuildsTheScreenHalfwayAndCallsBackAtTheEndWhateverItsDuration) {
    show(Scene::create());
    const auto screen = make<CountingScreen>();
    int calls = 0;
    LoadingTransition* transition = LoadingTransition::create(0.1f, Scene::create(screen));
    transition->SetCallback([&] { ++calls; });
    // Passing nullptr must leave the earlier callback in place, since one call is still expected
    // at the end.
    transition->SetCallback(nullptr);
    director().replaceScene(transition);

    // The build falls between 1.15 and 1.25 seconds and the end between 2.35 and 2.45, although
    // the duration passed is 0.1.
    runSeconds(1.15);
    EXPECT_EQ(screen->builds, 0);
    runSeconds(0.1);
    EXPECT_EQ(screen->builds, 1);
    runSeconds(1.1);
    EXPECT_EQ(director().getRunningScene(), transition);
    EXPECT_EQ(calls, 0);
    runSeconds(0.1);
    EXPECT_EQ(director().getRunningScreen(), screen);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingTransitionTest, OneThatIsOvertakenNeverFinishes) {
    show(Scene::create());
    const RefPtr<Scene> incoming = Scene::create();
    bool hasFinished = false;
    LoadingTransition* transition = LoadingTransition::create(1, incoming);
    transition->SetCallback([&] { hasFinished = true; });
    director().replaceScene(transition);
    runSeconds(1.5);

    // The transition is replaced after 1.5 seconds, past its midpoint but short of its end. The 2
    // seconds that follow would finish it if it still ran.
    show(incoming.get());
    runSeconds(2);
    EXPECT_FALSE(hasFinished);
}

TEST_F(LoadingTransitionTest, BringsInAnEmptySceneAndDoesNotBuildAScreenTwice) {
    Scene* empty = Scene::create();
    show(LoadingTransition::create(1, empty));
    EXPECT_EQ(director().getRunningScene(), empty);

    const auto screen = make<CountingScreen>();
    Scene* built = Scene::create(screen);
    built->setScene();
    show(LoadingTransition::create(1, built));
    EXPECT_EQ(screen->builds, 1);
}

}  // namespace
