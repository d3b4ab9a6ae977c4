/*
 * Turns the words of a script line into calls on the store, the input dispatcher and the driver. A
 * command takes its arguments off the line from left to right, and Driver::RunCommand fails on
 * whatever is left, so a command has to take its arguments even when it then does nothing with
 * them. Results go back through Answer and failures as DriveError. AddBasicCommands ties the
 * functions to their names and says which of them run without a launch.
 */
#include "tools/drive/BasicCommands.h"

#include <chrono>
#include <limits>
#include <thread>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/InputDispatcher.h"
#include "tools/drive/Driver.h"

using namespace engine;

namespace {

// The bound is inclusive and serves both times of `net` as well as `wait`; it comes to about
// eleven and a half days.
constexpr double kLongestWaitSeconds = 1'000'000;

// The type comes before the value on the line because it decides which Take function reads the
// value.
void Set(Arguments& arguments) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = arguments.TakeWord();
    const std::string type = arguments.TakeWord();
    if (type == "int") {
        store.setInt(key, arguments.TakeInt());
    } else if (type == "bool") {
        store.setBool(key, arguments.TakeBool());
    } else if (type == "double") {
        store.setDouble(key, arguments.TakeDouble());
    } else if (type == "string") {
        store.setString(key, arguments.TakeRest());
    } else {
        // Thrown before a value is taken, so the store is left as it was.
        throw DriveError(fmt::format("'{}' is not int, bool, double or string", type));
    }
}

void Get(Driver& driver, Arguments& arguments) {
    const KeyValueStore::Value* value = KeyValueStore::instance().find(arguments.TakeWord());
    // The visitor formats whichever type the store holds, and a key that is not there answers
    // "null" instead of failing.
    driver.Answer(value ? std::visit([](const auto& held) { return fmt::format("{}", held); }, *value) : "null");
}

double TakeSeconds(Arguments& arguments) {
    const double seconds = arguments.TakeDouble();
    // Both ends pass: 0 and 1000000 are accepted, -0.5 is not.
    if (seconds < 0 || seconds > kLongestWaitSeconds) throw DriveError("the time is out of range");
    return seconds;
}

// The time here is the game's: frames run on the virtual clock, where Net waits on the real one.
void Wait(Driver& driver, Arguments& arguments) {
    driver.runSeconds(TakeSeconds(arguments));
}

/// Runs frames at the pace of the real clock until every request has had its reply and every picture that came with
/// one is decoded, or the time is up. A real server answers in real time, so the game's clock stands still meanwhile:
/// how long the replies took changes nothing of what the script sees next. With a second time, a frame that takes
/// longer than that is a stall: the game must go on while the replies come.
void Net(Driver& driver, Arguments& arguments) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto end = start + std::chrono::duration<double>(TakeSeconds(arguments));
    // Without a second time the limit is infinite, and the stall test below can never be true.
    const double longestFrame = arguments.IsEmpty() ? std::numeric_limits<double>::infinity() : TakeSeconds(arguments);
    const std::chrono::duration<double> frame(Driver::kFrameSeconds);
    // Running out of time ends the loop quietly; only a stalled frame throws. When nothing is
    // awaited at the start, no frame runs at all. The count begins at 1 because it numbers the end
    // of the frame that is slept to.
    for (int frames = 1; Runtime::awaitsOutside() && Clock::now() < end; ++frames) {
        const Clock::time_point frameStart = Clock::now();
        driver.runStillFrame();
        const std::chrono::duration<double> took = Clock::now() - frameStart;
        // Measured before the sleep, so the pause between frames does not count as part of a slow
        // one.
        if (took.count() > longestFrame) {
            throw DriveError(
                fmt::format("the game has stalled: a frame took {:.2f} s while the replies came", took.count()));
        }
        // Each deadline is reckoned from the start, not from the frame before, so delays do not
        // add up. With frames of 0.02 s the third ends at 0.06 s even if the second ran late; a
        // deadline that has passed means no sleep.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frames * frame));
    }
}

void Tap(Driver& driver, Arguments& arguments) {
    driver.tap(arguments.TakePoint());
}

void Drag(Driver& driver, Arguments& arguments) {
    // Taken in a statement of its own: C++ leaves the order in which a call's arguments are
    // evaluated open, so two TakePoint calls in one call could swap the ends.
    const Point from = arguments.TakePoint();
    driver.drag(from, arguments.TakePoint());
}

/// One stage of a touch, so that other things can happen while the finger is down.
void Finger(Driver& driver, Point& location, Arguments& arguments) {
    const std::string stage = arguments.TakeWord();
    // Checked before a point is taken, so a misspelt stage leaves the finger where it was.
    if (stage != "down" && stage != "move" && stage != "up") {
        throw DriveError(fmt::format("'{}' is not down, move or up", stage));
    }
    // The point outlives the command, which is how `up` lifts the finger where the last `down` or
    // `move` put it. It is taken before the background test, or RunCommand would complain of
    // arguments left over.
    if (stage != "up") location = arguments.TakePoint();
    if (driver.isInBackground()) return;
    InputDispatcher& input = InputDispatcher::instance();
    if (stage == "down") input.touchBegan(location);
    if (stage == "move") input.touchMoved(location);
    if (stage == "up") input.touchEnded(location);
    // One frame for each stage lets the game act on it before the next line of the script.
    driver.runFrames(1);
}

void Wheel(Driver& driver, Arguments& arguments) {
    const Point location = arguments.TakePoint();
    const int notches = arguments.TakeInt();
    // In the background the scroll is dropped, but the frame below still runs, unlike in Finger.
    if (!driver.isInBackground()) InputDispatcher::instance().scroll(location, static_cast<float>(notches));
    driver.runFrames(1);
}

/// As on a phone, where the process outlives the application.
void Restart(Driver& driver, Arguments& /*arguments*/) {
    // Launch returns at once while the application is launched, so Finish has to come first. If
    // the shutdown logged an error, Finish throws and there is no second launch.
    driver.Finish();
    driver.Launch();
}

void Press(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.TakeWord();
    if (!driver.press(name)) throw DriveError(fmt::format("no widget named '{}' is on the screen", name));
}

void Screenshot(Driver& driver, Arguments& arguments) {
    const std::string file = arguments.TakeRest();
    // Tested first, so that no picture is drawn without a file to put it in.
    if (file.empty()) throw DriveError("the file's name is missing");
    if (!driver.TakeScreenshot().savePng(file)) throw DriveError(fmt::format("{} cannot be written", file));
}

}  // namespace

void AddBasicCommands(Driver& driver) {
    // bind_front stores copies of its arguments, and a Driver cannot be copied; std::ref makes it
    // store a reference instead.
    const auto bound = [&driver](auto command) { return std::bind_front(command, std::ref(driver)); };
    // `set` and `get` do not bring about the launch, so a script can fill the store before the
    // application starts.
    driver.AddCommand(
        {.name = "set", .arguments = "KEY int|bool|double|string VALUE", .run = Set, .needsLaunch = false});
    driver.AddCommand({.name = "get", .arguments = "KEY", .run = bound(Get), .needsLaunch = false});
    driver.AddCommand({"wait", "SECONDS", bound(Wait)});
    driver.AddCommand({"net", "SECONDS [LONGEST_FRAME]", bound(Net)});
    driver.AddCommand({"tap", "X Y", bound(Tap)});
    driver.AddCommand({"drag", "X Y X Y", bound(Drag)});
    // The closure keeps the finger's point from one line to the next, and `mutable` lets Finger
    // write to it.
    driver.AddCommand({"finger", "down X Y|move X Y|up", [&driver, location = Point()](Arguments& arguments) mutable {
                           Finger(driver, location, arguments);
                       }});
    driver.AddCommand({"wheel", "X Y NOTCHES", bound(Wheel)});
    driver.AddCommand({"press", "WIDGET", bound(Press)});
    driver.AddCommand({"back", "", [&driver](Arguments&) { driver.pressKey(KeyCode::Back); }});
    driver.AddCommand({"menukey", "", [&driver](Arguments&) { driver.pressKey(KeyCode::Menu); }});
    driver.AddCommand({"background", "", [&driver](Arguments&) { driver.enterBackground(); }});
    driver.AddCommand({"foreground", "", [&driver](Arguments&) { driver.enterForeground(); }});
    driver.AddCommand({"restart", "", bound(Restart)});
    driver.AddCommand({"screenshot", "FILE", bound(Screenshot)});
}
