/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's events into the game's own. The
 * constructor starts SDL's video subsystem and create() adds the window and context, so hints that
 * steer the start are set before either. letterbox() is the shared rule for where the screen lies:
 * getViewport() applies it to drawable pixels for drawing, and toScreen() to window units for the
 * mouse. m_touching carries the state of a drag from one event to the next.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

/// Leaves room for the title bar and the desktop's panels.
constexpr float kShareOfDisplay = 0.9f;
constexpr float kSmallestScale = 0.2f;
constexpr int kUsualRefreshRate = 60;

[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

Size toSize(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

/// SDL falls back on these drivers without a word, and the game would run unseen.
bool isInvisible(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

Size fitDisplay(Size screen) {
    SDL_Rect display;
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return screen;
    // A 768 by 1024 screen on a usable area of 1920 by 1080 gets 1728 by 972 to fit in, so the
    // scale is 972 / 1024 and the window 729 by 972. On a larger display the screen's own size is
    // kept, never enlarged.
    const Size fitted = letterbox(screen, toSize(display.w, display.h) * kShareOfDisplay).size;
    return fitted.height < screen.height ? fitted : screen;
}

std::optional<WindowEvent> translateKey(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyInput{KeyCode::Back};
    if (key == SDLK_m || key == SDLK_MENU || key == SDLK_APPLICATION) return KeyInput{KeyCode::Menu};
    return std::nullopt;
}

std::optional<WindowEvent> translateChange(Uint8 change) {
    switch (change) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowChange::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return WindowChange::Restored;
        default:
            // Changes of size need no event, because getViewport() and toScreen() ask for the
            // current size on each call.
            return std::nullopt;
    }
}

}  // namespace

Rect letterbox(Size screen, Size area) {
    // The tighter direction decides. A 320 by 480 screen in an area of 1000 by 600 allows 3.125
    // across but 1.25 up, which gives 400 by 600 at (300, 0). Neither side of the screen may be
    // zero.
    const float scale = std::min(area.width / screen.width, area.height / screen.height);
    // At least one pixel each way, since toScreen() divides by this size and a window may have
    // shrunk to nothing.
    const Size size(std::max(std::round(screen.width * scale), 1.f), std::max(std::round(screen.height * scale), 1.f));
    return {{std::floor((area.width - size.width) / 2), std::floor((area.height - size.height) / 2)}, size};
}

std::unique_ptr<Window> Window::open(const std::string& title, Size screen) {
    // A click that brings the window to the front is a touch like any other, and a game is no reason to stay awake.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::unique_ptr<Window> window(new Window(screen));
    // This can be asked only after the constructor has started the video subsystem. Throwing here
    // destroys the window object, which shuts it down again.
    if (isInvisible(SDL_GetCurrentVideoDriver())) {
        throw std::runtime_error("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }

    window->create(title, fitDisplay(screen), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Size smallest = screen * kSmallestScale;
    SDL_SetWindowMinimumSize(window->m_window, static_cast<int>(smallest.width), static_cast<int>(smallest.height));
    // Makes present() wait for the display's refresh. It acts on the current context, so it has to
    // follow create().
    SDL_GL_SetSwapInterval(1);
    // Otherwise an input method would take the M key for typing.
    SDL_StopTextInput();
    return window;
}

std::unique_ptr<Window> Window::openOffscreen(Size screen, Size pixels) {
    // The override priority beats an SDL_VIDEODRIVER set in the environment. The check for
    // invisible drivers in open() is left out here, as such a driver is what is wanted.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nobody polls for events here, so SIGINT and SIGTERM must keep ending the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<Window> window(new Window(screen));
    window->create("", pixels, SDL_WINDOW_HIDDEN);
    return window;
}

Window::Window(Size screen) : m_screen(screen) {
    // When this throws, the destructor does not run, so there is no quit without a matching start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display to open a window on");
}

Window::~Window() {
    // Either pointer may be null if create() threw partway. The context goes before the window it
    // was made for.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::create(const std::string& title, Size size, unsigned flags) {
    // These attributes affect only windows and contexts made afterwards, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(size.width), static_cast<int>(size.height), flags | SDL_WINDOW_OPENGL);
    if (!m_window) fail("the window cannot be opened");
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) fail("OpenGL ES 2 is not available");
}

void Window::setIcon(std::span<const Rgba> pixels, int width) {
    constexpr int kPixelSize = sizeof(Rgba);
    // SDL only copies from the surface.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels.data()), width,
                                                           static_cast<int>(pixels.size()) / width, kPixelSize * 8,
                                                           kPixelSize * width, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

std::optional<WindowEvent> Window::pollEvent() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Events without a translation are skipped, so an empty result means that the queue is
        // drained, and callers can loop until they get one.
        if (auto translated = translate(event)) return translated;
    }
    return std::nullopt;
}

void Window::waitForEvent() {
    // SDL notices a signal only when it next looks for events.
    constexpr int kLongestWaitMs = 250;
    // With a null event SDL leaves what arrived in the queue, for pollEvent() to fetch.
    SDL_WaitEventTimeout(nullptr, kLongestWaitMs);
}

std::optional<WindowEvent> Window::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowChange::Closed;
        case SDL_WINDOWEVENT:
            return translateChange(event.window.event);
        // Keys act on release, which gives one input per press, since a held key repeats only its
        // down event.
        case SDL_KEYUP:
            return translateKey(event.key.keysym.sym);
        case SDL_MOUSEWHEEL:
            return WheelInput{toScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY};
        case SDL_MOUSEMOTION:
            if (!m_touching) return std::nullopt;
            return TouchInput{TouchEventType::Moved, toScreen(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return translateButton(event);
        default:
            return std::nullopt;
    }
}

std::optional<WindowEvent> Window::translateButton(const SDL_Event& event) {
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    // The second test keeps Began and Ended in pairs. A press refused in the bars leaves
    // m_touching false, so its release is dropped here too.
    if (event.button.button != SDL_BUTTON_LEFT || pressed == m_touching) return std::nullopt;

    const Point location = toScreen(event.button.x, event.button.y);
    // The bars beside the screen take no touch, though a drag may stray into them.
    if (pressed && !Rect({}, m_screen).contains(location)) return std::nullopt;
    m_touching = pressed;
    return TouchInput{pressed ? TouchEventType::Began : TouchEventType::Ended, location};
}

Point Window::toScreen(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    const Rect shown = letterbox(m_screen, toSize(width, height));
    // SDL counts y from the top and the screen from the bottom. With a 320 by 480 screen in a 1000
    // by 600 window, the mouse at (500, 150) becomes (500, 450), then (200, 450) within the shown
    // area, and finally the point (160, 360).
    const Point place = Point(static_cast<float>(x), static_cast<float>(height - y)) - shown.origin;
    return {place.x * m_screen.width / shown.size.width, place.y * m_screen.height / shown.size.height};
}

Rect Window::getViewport() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return letterbox(m_screen, toSize(width, height));
}

std::chrono::duration<double> Window::getRefreshInterval() const {
    SDL_DisplayMode mode;
    // The mode is filled in only on success, so it must not be read otherwise. SDL gives a rate of
    // 0 when it does not know, and then 60 is assumed, or about 16.7 ms.
    const bool known = SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) == 0;
    return std::chrono::duration<double>(1.0 /
                                         (known && mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate));
}

void Window::present() {
    SDL_GL_SwapWindow(m_window);
}

bool Window::openInBrowser(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
