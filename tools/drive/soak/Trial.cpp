/*
 * Seeds a trial's chance from the soak's seed and its number, and carries its counts out of the
 * child process as lines with tabs. PrintTally() writes them to stderr and AddPrintedTally() picks
 * them out of the collected output, so headings and names must hold no tabs or newlines.
 */
#include "tools/drive/soak/Trial.h"

#include <array>
#include <sstream>

#include "desktop/CommandLine.h"

namespace {

constexpr std::string_view kTallyMark = "tally";

struct Display {
    engine::Size size;
    int dpi;
};

constexpr std::array kDisplays{Display{{720, 1280}, 320}, Display{{1080, 2400}, 420}, Display{{480, 800}, 240},
                               Display{{1536, 2048}, 264}, Display{{800, 1280}, 160}};

}  // namespace

Trial::Trial(std::uint32_t soakSeed, int number, std::filesystem::path folder)
    : m_number(number), m_folder(std::move(folder)) {
    std::seed_seq seeds{soakSeed, static_cast<std::uint32_t>(number)};
    m_random.seed(seeds);
}

DriverSettings Trial::PickSettings() {
    const Display& display = Pick(kDisplays);
    // The display is drawn before the seed, and swapping the two would change what a given soak
    // seed replays.
    return {.device = {.screen = display.size, .dpi = display.dpi}, .seed = static_cast<std::uint32_t>(m_random())};
}

void Trial::PrintTally() const {
    for (const auto& [heading, counts] : m_tally) {
        for (const auto& [name, count] : counts) {
            fmt::print(stderr, "{}\t{}\t{}\t{}\n", kTallyMark, heading, name, count);
        }
    }
}

void Trial::AddPrintedTally(const std::string& output, Tally& total) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mark, heading, name, count;
        for (std::string* field : {&mark, &heading, &name, &count}) {
            std::getline(fields, *field, '\t');
        }
        // Other output fails the test of the mark, but a marked line whose count does not parse
        // throws.
        if (mark == kTallyMark) total[heading][name] += ParseNumber<int>(count).value();
    }
}
