#include "tools/drive/soak/SaveTrials.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <thread>

#include "levels/LevelsFactory.h"
#include "screens/classic/LevelLayer.h"
#include "shared/StoreKeys.h"
#include "tools/drive/GameDriver.h"
#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/Progress.h"
#include "tools/drive/soak/Trial.h"

using namespace engine;

namespace {

// What the player prints as it goes, each at the start of a line.
constexpr std::string_view kStarting = "player:starting";
constexpr std::string_view kShooting = "player:shooting";
constexpr std::string_view kSaving = "player:saving";
constexpr std::string_view kSaved = "player:saved";
constexpr std::string_view kFinished = "player:finished";
// What the game logs: just before it stores a level's result, and when it cannot have the store to itself.
constexpr std::string_view kLevelOver = "Screen: LevelOver";
constexpr std::string_view kNotSaving = "will not be saved";

constexpr std::string_view kNoSavedGame = "none";
/// Few enough that the lives of one trial cannot bring the classic game to its end.
constexpr int kSavesPerLife = 4;

/// A moment for a kill: up to so many microseconds after one of the first mentions of a text.
struct Cue {
    const char* name;
    std::string_view text;
    int mentions;
    int microseconds;
};

constexpr Cue kWhileSaving{"as a classic game is saved", kSaving, kSavesPerLife, 1500};
constexpr std::array kCues{kWhileSaving, kWhileSaving, Cue{"as the store is opened", kStarting, 1, 5000},
                           Cue{"as a level's result is stored", kLevelOver, 3, 1500},
                           Cue{"in play", kShooting, 8, 30'000}};

void Say(std::string_view what, std::string_view details = {}) {
    fmt::print(stderr, "{} {}\n", what, details);
}

/// The classic game as the screen shows it, in one line.
std::string DescribeClassicGame(GameDriver& driver) {
    std::string state = driver.Run("state");
    state.pop_back();
    const BaseBubblesMode& rules = Director::instance().getRunningScreen<LevelLayer>()->GetRules();
    return fmt::format("{} with {} of {} lives", state, rules.GetCurrentLifeLevel(), rules.GetMaxLifeLevel());
}

void ShootAndSave(GameDriver& driver) {
    Say(kShooting);
    driver.Run("open classic\nautoplay 1");
    Say(kSaving, DescribeClassicGame(driver));
    driver.Run("background");
    Say(kSaved);
    driver.Run("foreground");
}

void PlayNewestLevel(GameDriver& driver) {
    const int level = LevelsFactory::getInstance()->GetGreatestLevel();
    Say(kShooting);
    driver.Run(fmt::format("open puzzle {}\nautoplay", level));
    Progress shown;
    shown.Update(level);
    Say(kFinished, fmt::format("{} {} {}", level, shown.stars[level], shown.greatestLevel));
}

void PlayUntilKilled(const DriverSettings& settings) {
    Say(kStarting);
    GameDriver driver(settings);
    // Or the prompt would stand between the tenth level and its results.
    driver.Run(fmt::format("set {} bool true", StoreKeys::kRated));
    for (int round = 0;; ++round) {
        if (round < kSavesPerLife) ShootAndSave(driver);
        PlayNewestLevel(driver);
    }
}

/// What the store owes the player: all that had been written to it when the player's last whole line was printed.
struct Debt {
    Progress progress;
    /// The last classic game that was saved, and those whose saving a kill has cut short since.
    std::vector<std::string> savedGames{std::string(kNoSavedGame)};

    void AddFrom(const std::string& output) {
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line) && !lines.eof();) {
            Arguments words(line);
            const std::string what = words.IsEmpty() ? "" : words.TakeWord();
            if (what == kSaving) savedGames.push_back(words.TakeRest());
            if (what == kSaved) savedGames.erase(savedGames.begin(), savedGames.end() - 1);
            if (what == kFinished) {
                const int level = words.TakeInt();
                progress.stars[level] = words.TakeInt();
                progress.greatestLevel = words.TakeInt();
            }
        }
    }
};

void OpenAndCompare(const DriverSettings& settings, Debt debt) {
    GameDriver driver(settings);
    debt.progress.UpdateAll();
    std::string found(kNoSavedGame);
    if (SavedGame::Exists()) {
        driver.Run("open classic");
        found = DescribeClassicGame(driver);
    }
    if (std::ranges::find(debt.savedGames, found) == debt.savedGames.end()) {
        throw DriveError(fmt::format("the saved game is\n{}\nand should be\n{}", found, debt.savedGames.front()));
    }
    driver.Finish();
}

void CheckStore(const DriverSettings& settings, const Debt& debt) {
    ChildProcess checker([&] { OpenAndCompare(settings, debt); });
    const bool failed = checker.Wait().has_value();
    // The game plays on when its store is damaged or cannot be opened, with no more than a warning.
    if (failed || checker.GetOutput().find("warning: ") != std::string::npos) {
        throw DriveError(checker.GetOutput() + "the store is not as the player left it");
    }
}

void AwaitCue(Trial& trial, ChildProcess& player, const Cue& cue) {
    for (int mentions = 1 + trial.Below(cue.mentions); mentions > 0; --mentions) {
        player.ReadUntil(cue.text);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(trial.Below(cue.microseconds)));
}

void Kill(ChildProcess& player) {
    if (!player.Kill()) throw DriveError(player.GetOutput() + "the game has ended before it was killed");
}

DriverSettings PickSettingsWithSaves(Trial& trial) {
    DriverSettings settings = trial.PickSettings();
    settings.device.dataFolder = trial.GetFolder();
    return settings;
}

}  // namespace

void KillWhilePlaying(Trial& trial) {
    DriverSettings settings = PickSettingsWithSaves(trial);
    Debt debt;
    for (int life = 0; life < kKillsPerTrial; ++life, ++settings.seed) {
        const Cue& cue = trial.Pick(kCues);
        ChildProcess player([&] { PlayUntilKilled(settings); });
        AwaitCue(trial, player, cue);
        Kill(player);
        trial.Count("Kills, as aimed", cue.name);

        const std::string& output = player.GetOutput();
        const bool wasSaving = output.substr(output.rfind('\n', output.size() - 2) + 1).starts_with(kSaving);
        trial.Count("Kills, as they fell", wasSaving ? "within a classic save" : "elsewhere");
        debt.AddFrom(output);
        CheckStore(settings, debt);
    }
}

void PlayTwoCopies(Trial& trial) {
    const DriverSettings settings = PickSettingsWithSaves(trial);
    const auto play = [&settings](std::uint32_t seed) { PlayUntilKilled({settings.device, seed}); };
    std::array<ChildProcess, 2> copies{ChildProcess([&] { play(settings.seed); }),
                                       ChildProcess([&] { play(settings.seed + 1); })};
    for (ChildProcess& copy : copies) {
        copy.ReadUntil(kFinished);
        copy.ReadUntil(kSaved);
    }
    std::ranges::for_each(copies, Kill);

    int writers = 0;
    for (const ChildProcess& copy : copies) {
        const bool saves = copy.GetOutput().find(kNotSaving) == std::string::npos;
        trial.Count("Copies that shared a folder", saves ? "saved" : "warned that it would not save");
        if (!saves) continue;
        ++writers;
        Debt debt;
        debt.AddFrom(copy.GetOutput());
        CheckStore(settings, debt);
    }
    if (writers == 0) throw DriveError("neither copy has saved");
}
