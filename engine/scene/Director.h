#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Transition;

/// Knows the screen's measures and which scene is on stage. A change of scene takes effect between frames.
class Director {
public:
    static constexpr Size kDefaultScreen{720, 1280};
    static constexpr int kDefaultDpi = 320;

    static Director& instance();

    /// Set by the host, before the game launches. The screen is then drawn one pixel a point until the host says
    /// otherwise.
    void setScreen(Size size, int dpi);
    /// How many pixels of the surface that shows the screen stand for a point, as a phone draws its screen of points
    /// on more pixels. Set by the host, before the game launches and whenever its window changes size, so that what
    /// makes its own pixels, such as a picture from outside, makes as many as will be shown.
    void setPixelsPerPoint(float pixels);
    float getPixelsPerPoint() const { return m_pixelsPerPoint; }
    Size getWinSize() const { return m_screenSize; }
    /// The whole window is always visible: a host of another shape adds bars around it.
    Size getVisibleSize() const { return m_screenSize; }
    Point getVisibleOrigin() const { return {}; }
    int getDpi() const { return m_dpi; }

    void runWithScene(Scene* scene) { pushScene(scene); }
    void replaceScene(Scene* scene);
    /// The scene beneath leaves the stage and waits, with its actions, for popScene().
    void pushScene(Scene* scene);
    /// Popping the last scene ends the application.
    void popScene();

    /// The transition, while one runs.
    Scene* getRunningScene() const { return m_running; }
    /// The first child of the running scene; null when it is not a T.
    template <class T = Layer>
    T* getRunningScreen() const {
        return m_running ? m_running->getScreen<T>() : nullptr;
    }
    /// True from the request for another scene until that scene has settled.
    bool isChangingScene() const;

    /// A node of the host's that is drawn over every scene and takes no input. Null removes it.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return m_overlay; }

    /// Runs one frame's actions and timers.
    void step(float seconds);
    void draw(Canvas& canvas);

    /// Asks the host to run no frames, as in the background.
    void stopAnimation() { m_isAnimating = false; }
    void startAnimation() { m_isAnimating = true; }
    bool isAnimating() const { return m_isAnimating; }

    /// Asks the host to end the application.
    void end() { m_hasEnded = true; }
    bool hasEnded() const { return m_hasEnded; }

    /// Takes every scene off stage and stops every timer, leaving all as it was before the first scene.
    void shutDown();

private:
    Transition* getRunningTransition() const;
    void changeScene();
    void bringOn(const RefPtr<Scene>& next);
    void completeTransition(const RefPtr<Transition>& transition);
    void takeOff(Scene& scene);

    Size m_screenSize = kDefaultScreen;
    int m_dpi = kDefaultDpi;
    float m_pixelsPerPoint = 1;
    /// The last one is the scene that should be running.
    std::vector<RefPtr<Scene>> m_stack;
    RefPtr<Scene> m_running;
    RefPtr<Node> m_overlay;
    bool m_isAnimating = true;
    bool m_hasEnded = false;
};

}  // namespace engine
