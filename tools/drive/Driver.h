#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/Device.h"
#include "engine/app/Simulation.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Batcher.h"
#include "tools/drive/Arguments.h"

struct DriverSettings {
    Device device = {};
    std::uint32_t seed = 1;
    /// Certificates to trust in place of the system's, such as those of a test server that stands in for the hosts.
    std::string caFile = {};
    /// The pixels of the surface that shows the screen, of the screen's shape, as a phone has more pixels than points;
    /// none for one pixel a point.
    std::optional<engine::Size> pixels = {};

    /// The surface's pixels.
    engine::Size GetPixels() const { return pixels.value_or(device.screen); }
};

/// Runs an application from a script, with no window and a virtual clock. It has the commands that suit any
/// application; GameDriver adds the game's own. Whatever goes wrong, an error in the log included, is a DriveError.
class Driver : public engine::Simulation {
public:
    struct Command {
        std::string name;
        /// The arguments as the usage shows them.
        std::string arguments;
        std::function<void(Arguments& arguments)> run;
        /// False for a command that works before the launch, and does not bring it about.
        bool needsLaunch = true;
    };

    explicit Driver(DriverSettings settings);
    virtual ~Driver();

    void AddCommand(Command command) { m_commands.push_back(std::move(command)); }

    /// Runs the lines of a script, and returns their answers, a line each. Lines that start with # are comments.
    std::string Run(std::string_view script);
    /// The end of the script: the window closes.
    void Finish();

    // For commands, and for tests that mix scripts with code.

    /// Launches the application and passes its splash, unless that has happened.
    void Launch();
    void Answer(std::string_view line);
    /// Runs frames until `condition` holds. When it takes too long, the game has stalled waiting for `what`.
    void WaitFor(std::string_view what, const std::function<bool()>& condition, double limitSeconds = 60);
    void WaitForScene();
    /// Draws the screen as it is now.
    engine::Image TakeScreenshot();

protected:
    virtual engine::RefPtr<engine::Application> MakeApplication() = 0;
    virtual bool IsShowingSplash() const { return false; }

private:
    void RunLine(std::string_view line);
    void RunCommand(const Command& command, Arguments& arguments);
    void ListCommands();
    void ThrowOnLoggedError();

    DriverSettings m_settings;
    std::vector<Command> m_commands;
    std::string m_answers;
    engine::LogSink m_previousSink;
    std::string m_firstError;
    // Opened by the first screenshot.
    std::unique_ptr<engine::Window> m_surface;
    std::unique_ptr<engine::Batcher> m_batcher;
};
