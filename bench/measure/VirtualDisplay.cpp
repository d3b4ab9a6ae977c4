/*
 * Starts an Xvfb server, sends it input through xdotool and watches its picture through the file
 * in which it keeps its pixels. The constructor has to learn the display's number from the server
 * before it can set DISPLAY, which programs started afterwards inherit. Waiting means reading the
 * middle pixel again and again until it is lit or black as wanted, or until patience runs out and
 * an exception is thrown.
 */
#include "bench/measure/VirtualDisplay.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

#include <thread>

#include "engine/scene/Director.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 1440;
constexpr const char* kGameTitle = "^Quillet$";
constexpr auto kPatience = 30s;
// A change may be noticed about this much late, which is little beside the start times measured
// with it.
constexpr auto kBetweenLooks = 500us;

// The dump is an XWD file: a header of big-endian words, a colour table, and the rows of pixels.
constexpr int kColorCountOffset = 76;
constexpr int kColorBytes = 12;
constexpr int kPixelBytes = 4;
// The first three bytes of a pixel as ReadWord returns it; the last one holds no colour and must
// not make a black pixel look lit.
constexpr std::uint32_t kColorBits = 0xffffff00;

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe can be made");
    // The server inherits the writing end of the pipe and reports there, as a line of digits, the
    // free display number that it has picked.
    m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                              fmt::format("{}x{}x24", kWidth, kHeight), "-fbdir", m_folder.GetPath(),
                                              "-nocursor", "-noreset"});
    // Our own copy has to be closed before reading. While it stayed open, a server that died
    // without a word would leave the read below waiting for ever.
    close(ends[1]);
    std::string number;
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) {
        number += digit;
    }
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("Xvfb failed");

    m_dump.open(m_folder.GetPath() / "Xvfb_screen0", std::ios::binary);
    setenv("DISPLAY", (":" + number).c_str(), true);
    setenv("SDL_VIDEODRIVER", "x11", true);
    // Sounds are decoded and mixed as ever, but nobody has to hear them.
    setenv("SDL_AUDIODRIVER", "dummy", true);
}

void VirtualDisplay::Click(Point place) const {
    // The game's y grows upwards and the display's downwards, hence the minus below. A point 100
    // right of the centre and 200 above it is clicked at 500, 520.
    const Point fromMiddle = place - Director::kDefaultScreen.centre();
    Process({"xdotool", "mousemove", fmt::format("{:.0f}", kWidth / 2 + fromMiddle.x),
             fmt::format("{:.0f}", kHeight / 2 - fromMiddle.y), "click", "1"})
        .Wait();
}

void VirtualDisplay::PressBack() const {
    // The key goes to the window that has the focus, so the game's window must be given it first.
    Process({"xdotool", "search", "--name", kGameTitle, "windowfocus", "--sync"}).Wait();
    Process({"xdotool", "key", "Escape"}).Wait();
}

void VirtualDisplay::MinimiseGame() const {
    Process({"xdotool", "search", "--name", kGameTitle, "windowunmap", "--sync"}).Wait();
}

void VirtualDisplay::WaitUntilLit(bool lit) {
    // The first word is the header's size. The middle pixel comes after 720 rows of 800 and 400
    // more, which is 576400 pixels or 2305600 bytes past the colour table.
    const std::streamoff middle =
        ReadWord(0) + ReadWord(kColorCountOffset) * kColorBytes + (kHeight / 2 * kWidth + kWidth / 2) * kPixelBytes;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (((ReadWord(middle) & kColorBits) != 0) != lit) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the display does not change");
        std::this_thread::sleep_for(kBetweenLooks);
    }
}

std::uint32_t VirtualDisplay::ReadWord(std::streamoff offset) {
    std::uint32_t word = 0;
    m_dump.seekg(offset).read(reinterpret_cast<char*>(&word), sizeof word);
    return ntohl(word);
}
