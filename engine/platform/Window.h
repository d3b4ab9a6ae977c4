#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// What a window reports. Places are screen points from the bottom left.
struct TouchInput {
    TouchEventType type;
    Point location;
};
struct WheelInput {
    Point location;
    /// Notches away from the user.
    float notches;
};
struct KeyInput {
    KeyCode key;
};
enum class WindowChange { Minimised, Restored, Closed };
using WindowEvent = std::variant<TouchInput, WheelInput, KeyInput, WindowChange>;

/// The largest rectangle of the screen's shape that fits in the middle of `area`, in whole pixels.
Rect letterbox(Size screen, Size area);

/// A window with a current OpenGL ES 2 context, which shows a screen of a fixed size in points at any size in pixels.
class Window {
public:
    /// A window that fits the display and can be resized. Throws std::runtime_error when there is no display.
    static std::unique_ptr<Window> open(const std::string& title, Size screen);
    /// A surface of `pixels` that needs no display, for screenshots, on which the screen is drawn as large as it fits.
    /// Throws likewise.
    static std::unique_ptr<Window> openOffscreen(Size screen, Size pixels);
    /// The same of one pixel to a point.
    static std::unique_ptr<Window> openOffscreen(Size screen) { return openOffscreen(screen, screen); }

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// `pixels` are rows of `width`, from the top.
    void setIcon(std::span<const Rgba> pixels, int width);

    /// The next event, or nothing when there is none. SIGINT and SIGTERM arrive as Closed.
    std::optional<WindowEvent> pollEvent();
    /// Sleeps until there may be an event.
    void waitForEvent();

    /// The pixels in which the screen is to be drawn.
    Rect getViewport() const;
    /// The time between two refreshes of the display that the window is on.
    std::chrono::duration<double> getRefreshInterval() const;
    /// Shows what has been drawn.
    void present();

    /// Hands the address to the desktop's browser.
    static bool openInBrowser(const std::string& url);

private:
    explicit Window(Size screen);
    void create(const std::string& title, Size size, unsigned flags);
    std::optional<WindowEvent> translate(const SDL_Event& event);
    std::optional<WindowEvent> translateButton(const SDL_Event& event);
    Point toScreen(int x, int y) const;

    Size m_screen;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_touching = false;
};

}  // namespace engine
