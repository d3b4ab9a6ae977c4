#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// The base of a game's delegate, through which the host reports launch, background and foreground. Making one
/// registers it as the running application.
class Application : public Object {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// Null while there is none.
    static Application* current();

    Application();
    ~Application() override;

    /// Runs the first scene. False means that the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Shows an http or https address in the user's browser; false when it is another kind or the host has no browser.
    static bool openURL(const std::string& url);
    /// The host's way to a browser. Without one, as in the driver and the tests, nothing is opened.
    static void setUrlOpener(UrlOpener opener);
};

}  // namespace engine
