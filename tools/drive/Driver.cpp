/*
 * Runs a script line by line against the simulated application. Run splits the text, RunLine finds
 * the command, and RunCommand launches the application if the command needs it, runs it and checks
 * what it left behind. The log sink set in the constructor keeps the first error, which
 * ThrowOnLoggedError turns into a DriveError at the next check. Answers gather in m_answers until
 * Run returns them.
 */
#include "tools/drive/Driver.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/app/Drawing.h"
#include "engine/core/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "tools/drive/BasicCommands.h"

using namespace engine;

Driver::Driver(DriverSettings settings) : m_settings(std::move(settings)) {
    // Installed before the engine is set up, so errors from the set-up are kept too. The sink
    // reads m_previousSink at each call, and falls back to printLogLine when there was no sink
    // before.
    m_previousSink = setLogSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && m_firstError.empty()) m_firstError = line;
        m_previousSink ? m_previousSink(level, line) : printLogLine(level, line);
    });
    m_settings.device.SetUpEngine();
    Director::instance().setPixelsPerPoint(pixelsPerPoint(m_settings.device.screen, m_settings.GetPixels()));
    seedRandom(m_settings.seed);
    if (!m_settings.caFile.empty()) HttpClient::instance().setSettings({.caFile = m_settings.caFile});
    AddCommand({.name = "help", .arguments = "", .run = [this](Arguments&) { ListCommands(); }, .needsLaunch = false});
    AddBasicCommands(*this);
}

// The sink stays until the end so that it hears the shutdown, and it uses m_previousSink, which is
// therefore moved out last. Errors logged here are not thrown; Finish is the way to see them.
Driver::~Driver() {
    shutDown();
    KeyValueStore::instance().close();
    setLogSink(std::move(m_previousSink));
}

std::string Driver::Run(std::string_view script) {
    m_answers.clear();
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
        RunLine(line);
    }
    return m_answers;
}

void Driver::RunLine(std::string_view line) {
    Arguments arguments(line);
    if (arguments.IsEmpty()) return;
    const std::string name = arguments.TakeWord();
    // Tests the first word, so both "# tap" and "#tap" are comments.
    if (name.starts_with('#')) return;

    // The first match wins: a command added later under a name already in the list is not reached.
    const auto command = std::ranges::find(m_commands, name, &Command::name);
    if (command == m_commands.end()) throw DriveError(fmt::format("unknown command '{}'; try 'help'", name));
    try {
        RunCommand(*command, arguments);
    } catch (const DriveError& error) {
        // Puts the line before the reason, as in "wait -1: the time is out of range".
        throw DriveError(fmt::format("{}: {}", line, error.what()));
    }
}

void Driver::RunCommand(const Command& command, Arguments& arguments) {
    if (command.needsLaunch) Launch();
    command.run(arguments);
    // Arguments left over are found only after the command has done its work: "tap 1 2 3" taps and
    // then fails on '3'.
    if (!arguments.IsEmpty()) throw DriveError(fmt::format("'{}' is one argument too many", arguments.TakeWord()));
    ThrowOnLoggedError();
}

void Driver::ListCommands() {
    for (const Command& command : m_commands) {
        Answer(command.name + " " + command.arguments);
    }
}

void Driver::Finish() {
    shutDown();
    ThrowOnLoggedError();
}

void Driver::Launch() {
    if (isLaunched()) return;
    RefPtr<Application> application = MakeApplication();
    // The application has just seeded the generator from the clock.
    seedRandom(m_settings.seed);
    if (!launch(std::move(application))) throw DriveError("the game cannot start");
    // Both must hold, as the splash may be gone while the change to the next scene is still
    // running.
    WaitFor("the splash to end", [this] { return !Director::instance().isChangingScene() && !IsShowingSplash(); });
}

void Driver::Answer(std::string_view line) {
    m_answers.append(line).push_back('\n');
}

void Driver::WaitFor(std::string_view what, const std::function<bool()>& condition, double limitSeconds) {
    const bool came = runUntil(condition, limitSeconds);
    // Comes before the stall test, so that a logged error is reported rather than the wait that it
    // may have caused.
    ThrowOnLoggedError();
    if (!came) throw DriveError(fmt::format("the game has stalled: waited {} s for {}", limitSeconds, what));
}

void Driver::WaitForScene() {
    WaitFor("the next screen", [] { return !Director::instance().isChangingScene(); });
}

Image Driver::TakeScreenshot() {
    // The batcher is set last and so stands for both: if opening the surface throws, the next
    // screenshot tries again.
    if (!m_batcher) {
        m_surface = Window::openOffscreen(m_settings.device.screen, m_settings.GetPixels());
        m_batcher = std::make_unique<Batcher>();
    }
    drawFrame(*m_surface, *m_batcher);
    return m_batcher->readFrame();
}

void Driver::ThrowOnLoggedError() {
    // The exchange empties m_firstError, so an error is thrown once and the next one logged is
    // kept in its turn.
    if (!m_firstError.empty()) throw DriveError(std::exchange(m_firstError, {}));
}
