/*
 * Turns random draws into commands for the recorded game. Each call of MakeOne picks one gesture
 * by weight and sends it through RecordedGame::Do, aimed at a button of the current screen or at a
 * bare point. What lasts from one call to the next is whether a finger is down: taps and drags
 * lift it first, while keys, the wheel and the switch to the background leave it as it is.
 */
#include "tools/drive/soak/Gestures.h"

#include <array>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "screens/arcade/Mascot.h"
#include "tools/drive/ScreenCommands.h"
#include "tools/drive/soak/RecordedGame.h"

using namespace engine;

namespace {

/// Points fall this far beyond the screen, as a mouse in the window's bars can.
constexpr int kMargin = 20;

// An invisible node hides its whole subtree, but a button whose centre lies off the screen is only
// left out itself: its children are still searched.
void FindButtons(const Node& node, std::vector<Point>& centres) {
    if (!node.isVisible()) return;
    const bool isButton = dynamic_cast<const MenuItem*>(&node) || dynamic_cast<const Mascot*>(&node) ||
                          (node.isTouchEnabled() && dynamic_cast<const Widget*>(&node));
    if (isButton) {
        const Point point = Simulation::touchPointOnScreen(node);
        if (Rect({}, Director::instance().getWinSize()).contains(point)) centres.push_back(point);
    }
    for (const Node* child : node.getChildren()) {
        FindButtons(*child, centres);
    }
}

}  // namespace

const char* Gestures::MakeOne() {
    struct Gesture {
        const char* name;
        void (Gestures::*make)();
        int percent;
    };
    // The percentages must add up to 100, as the walk below has no check for the end. A draw of 65
    // loses 36 and then 24, and the 5 left is under the drag's 8, so it is a drag.
    static constexpr std::array kGestures{
        Gesture{"tap on a button", &Gestures::TapButton, 36},
        Gesture{"tap anywhere", &Gestures::TapAnywhere, 24},
        Gesture{"drag", &Gestures::Drag, 8},
        Gesture{"finger down, moved or up", &Gestures::UseFinger, 20},
        Gesture{"back key", &Gestures::PressBack, 4},
        Gesture{"menu key", &Gestures::PressMenuKey, 2},
        Gesture{"wheel", &Gestures::TurnWheel, 2},
        Gesture{"to the background and back", &Gestures::SwitchAway, 4},
    };
    auto gesture = kGestures.begin();
    for (int draw = m_trial.Below(100); draw >= gesture->percent; ++gesture) {
        draw -= gesture->percent;
    }
    (this->*gesture->make)();
    return gesture->name;
}

void Gestures::TapButton() {
    LiftFinger();
    const Point point = PickButton();
    m_game.Do("tap {} {}", point.x, point.y);
    if (m_trial.OneIn(5)) m_game.Do("tap {} {}", point.x, point.y);
}

void Gestures::TapAnywhere() {
    LiftFinger();
    const Point point = PickPoint();
    m_game.Do("tap {} {}", point.x, point.y);
}

void Gestures::Drag() {
    LiftFinger();
    const Point from = m_trial.OneIn(4) ? PickButton() : PickPoint();
    const Point to = m_trial.OneIn(4) ? PickButton() : PickPoint();
    m_game.Do("drag {} {} {} {}", from.x, from.y, to.x, to.y);
}

void Gestures::UseFinger() {
    // A finger that is down goes up half the time; otherwise it moves, and stays down into the
    // next gesture.
    if (m_isFingerDown && m_trial.OneIn(2)) return LiftFinger();
    const Point point = m_trial.OneIn(2) ? PickButton() : PickPoint();
    m_game.Do("finger {} {} {}", m_isFingerDown ? "move" : "down", point.x, point.y);
    m_isFingerDown = true;
}

void Gestures::LiftFinger() {
    // The flag is cleared as it is read, so a second call in a row sends nothing.
    if (std::exchange(m_isFingerDown, false)) m_game.Do("finger up");
}

void Gestures::PressBack() {
    m_game.Do("back");
}

void Gestures::PressMenuKey() {
    m_game.Do("menukey");
}

void Gestures::TurnWheel() {
    constexpr int kMostNotches = 30;
    const Point point = PickPoint();
    m_game.Do("wheel {} {} {}", point.x, point.y, m_trial.Below(2 * kMostNotches + 1) - kMostNotches);
}

void Gestures::SwitchAway() {
    m_game.Do("background");
    // Sometimes for long enough that an ad falls due.
    m_game.Do("wait {}", m_trial.OneIn(4) ? 600 : 1);
    m_game.Do("foreground");
}

Point Gestures::PickPoint() {
    const Size screen = Director::instance().getWinSize();
    const auto along = [this](float side) {
        // A side of 480 gives -20 to 499.
        return static_cast<float>(m_trial.Below(static_cast<int>(side) + 2 * kMargin) - kMargin);
    };
    return {along(screen.width), along(screen.height)};
}

Point Gestures::PickButton() {
    std::vector<Point> centres;
    if (const Layer* screen = m_game.GetScreen()) {
        const BasePopUp* popup = FindOpenPopup(*screen);
        // One time in four the whole screen is searched though a popup is open, so that buttons
        // under it are aimed at too.
        FindButtons(popup && !m_trial.OneIn(4) ? static_cast<const Node&>(*popup) : *screen, centres);
    }
    if (centres.empty()) return PickPoint();
    const Point centre = m_trial.Pick(centres);
    return {std::floor(centre.x), std::floor(centre.y)};
}
