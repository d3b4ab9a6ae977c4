/*
 * Ties the engine to a window and runs the game loop on it. The constructor opens the window and
 * then sets up the engine for it; Run launches the application and from then on handles an event,
 * waits, or plays a frame. FramePacer supplies the time step of each frame and the moment for the
 * next, and the Handle overloads pass events on to the input dispatcher, the runtime, the audio
 * and the director.
 */
#include "desktop/WindowHost.h"

#include <thread>

#include "engine/app/Drawing.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/InputDispatcher.h"

using namespace engine;

namespace {

// The game has not yet set its search order when the window opens.
constexpr const char* kIconFile = "resources-high/icon.png";

}  // namespace

WindowHost::WindowHost(const std::string& title, const Device& device) : m_window(Window::open(title, device.screen)) {
    device.SetUpEngine();
    // What the game decodes before its first frame is decoded for the window's pixels too.
    tellPixelsPerPoint(*m_window);
    // Without a readable icon the window simply keeps the one it has.
    if (const auto icon = Image::load(kIconFile)) m_window->setIcon(icon->pixels(), icon->getWidth());
    Application::setUrlOpener(Window::openInBrowser);
}

// This runs before the members are destroyed, so the sound device and the store are closed while
// the runtime and the window still exist.
WindowHost::~WindowHost() {
    Audio::instance().closeDevice();
    KeyValueStore::instance().close();
}

bool WindowHost::Run(RefPtr<Application> application) {
    const bool launched = m_runtime.launch(std::move(application));
    const Director& director = Director::instance();
    // Restarted after the launch, so that the time spent launching does not count as game time.
    m_pacer.Restart(FramePacer::Clock::now());
    if (launched) {
        // Opening the device and decoding the sounds takes a while, so the player is first given something to see.
        RunFrame();
        Audio::instance().openDevice();
    }
    while (launched && !director.hasEnded()) {
        // One event is taken per pass and frames come last, so the waiting events are handled
        // before the game moves on.
        if (const auto event = m_window->pollEvent()) {
            // The overload is picked by the event's type, so a new kind of event does not compile
            // until it has a Handle.
            std::visit([this](const auto& held) { Handle(held); }, *event);
        } else if (m_runtime.isInBackground() || !director.isAnimating()) {
            // Nothing is moving, so the loop sleeps instead of drawing the same picture again. The
            // restart keeps the wait from being played as one long step.
            m_window->waitForEvent();
            m_pacer.Restart(FramePacer::Clock::now());
        } else {
            RunFrame();
        }
    }
    // Reached after a failed launch too.
    m_runtime.shutDown();
    return launched;
}

void WindowHost::RunFrame() {
    m_runtime.runFrame(m_pacer.BeginFrame(FramePacer::Clock::now(), m_window->getRefreshInterval()));
    drawFrame(*m_window, m_batcher);
    m_window->present();
    // Returns at once when that time has already passed, as when vsync held up the frame.
    std::this_thread::sleep_until(m_pacer.GetNextFrameTime());
}

void WindowHost::Handle(const TouchInput& touch) {
    InputDispatcher& input = InputDispatcher::instance();
    switch (touch.type) {
        case TouchEventType::Began:
            return input.touchBegan(touch.location);
        case TouchEventType::Moved:
            return input.touchMoved(touch.location);
        case TouchEventType::Ended:
            return input.touchEnded(touch.location);
        case TouchEventType::Cancelled:
            return input.cancelTouch();
    }
}

void WindowHost::Handle(const WheelInput& wheel) {
    InputDispatcher::instance().scroll(wheel.location, wheel.notches);
}

void WindowHost::Handle(const KeyInput& key) {
    InputDispatcher::instance().keyReleased(key.key);
}

// The two orders mirror each other: the game goes to the background before the sound is suspended,
// and the sound is back before the game returns.
void WindowHost::Handle(WindowChange change) {
    switch (change) {
        case WindowChange::Minimised:
            m_runtime.enterBackground();
            return Audio::instance().suspendDevice();
        case WindowChange::Restored:
            Audio::instance().resumeDevice();
            return m_runtime.enterForeground();
        case WindowChange::Closed:
            // The loop in Run watches hasEnded, so the shutdown happens there and not in the
            // middle of an event.
            return Director::instance().end();
    }
}
