/*
 * Plays the game under the driver and prints its figures beside fixed limits: frame times, memory
 * growth, the opening of screens, allocations while aiming and the speed of play without drawing.
 * Each measurement makes a driver of its own, brings it to a known state, and then times or counts
 * the part in question. Those that draw go through DrawnGame, whose Draw waits for the GPU, so
 * that their times take in its work.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "bench/bare/BareLoop.h"
#include "bench/measure/Allocations.h"
#include "bench/measure/DrawnGame.h"
#include "bench/measure/Measurements.h"
#include "bench/measure/Process.h"
#include "bench/measure/Report.h"
#include "bench/measure/ScratchFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/InputDispatcher.h"
#include "levels/LevelsFactory.h"
#include "screens/shell/LevelsMapLayer.h"
#include "shared/StoreKeys.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/PlayedGame.h"

using namespace engine;
using enum Target::Bound;

namespace {

/// An angle that swings from wall to wall as the frames go by.
float Sweep(int frame) {
    constexpr float kWidestAngle = 70;
    constexpr float kRadiansPerFrame = 0.1f;
    // A full swing takes about 63 frames: frame 0 gives 0 degrees, frame 16 nearly 70, and frame
    // 24, the last of a burst, is back at about 47.
    return kWidestAngle * std::sin(kRadiansPerFrame * static_cast<float>(frame));
}

/// Fires the bot's shot. True as soon as bubbles start to burst; false when none do.
bool StartBurst(DrawnGame& game, PuzzleLevelLayer& screen) {
    constexpr double kLongestFlightSeconds = 2;
    const auto played = PlayedGame::On(&screen);
    // Read before the tap, since a rise above it is the sign of a burst.
    const int score = screen.GetRules().GetScore();
    game.tap(played->GetTouchFor(PlanShot(*played).degrees));
    return game.runUntil([&] { return screen.GetRules().GetScore() > score; }, kLongestFlightSeconds);
}

AimPreview& FindAimDots(PuzzleLevelLayer& screen) {
    // The node is matched by address, so it is the preview itself and the downcast holds.
    return static_cast<AimPreview&>(
        *screen.findNode([&](const Node& node) { return &node == &screen.GetAimPreview(); }));
}

int CountBubblesInSight(PuzzleLevelLayer& screen) {
    const auto isInSight = [&](const Ball* ball) {
        // The order matters: a ball that is not taken is not asked for its sprite.
        return ball->IsTaken() && screen.containsWorldPoint(Simulation::centreOnScreen(*ball->GetSprite()));
    };
    int count = 0;
    for (const BallRow& row : screen.GetBubbles()) {
        count += static_cast<int>(std::ranges::count_if(row, isInSight));
    }
    return count;
}

void SaveProgress(const std::filesystem::path& file, int levelsWon) {
    constexpr int kAllStars = 3;
    KeyValueStore& store = KeyValueStore::instance();
    store.open(file);
    for (int level = 1; level <= levelsWon; ++level) {
        store.setInt(StoreKeys::Stars(level), kAllStars);
    }
    // With one level won, level 1 has three stars and the greatest level is 2.
    store.setInt(StoreKeys::kGreatestLevel, levelsWon + 1);
    store.close();
}

/// From asking for the screen until its first frame has been drawn.
double TimeOpening(DrawnGame& game, Scene* (*createScene)()) {
    // Each opening starts from a menu already drawn, which keeps the work of leaving the earlier
    // screen out of the time.
    game.Run("open menu");
    game.Draw();
    return TimeOf([&] {
        Director::instance().replaceScene(createScene());
        game.runFrames(1);
        game.Draw();
    });
}

}  // namespace

void MeasureFrames() {
    constexpr std::size_t kFrames = 1000;
    constexpr int kFramesOfBurst = 25;
    constexpr int kMostShots = 500;

    DrawnGame game;
    // Needs a current context, so it is made after the game has opened its surface.
    BareLoop bare(Device::FindAssetRoot());
    std::vector<double> gameTimes, bareTimes, quadCounts;
    int mostCalls = 0;
    // Each burst adds 25 frames, so 40 of them reach 1000. A shot without a burst adds none, and
    // the limit of 500 shots ends the loop when too few burst.
    for (int shot = 0; shot < kMostShots && gameTimes.size() < kFrames; ++shot) {
        PuzzleLevelLayer& screen = game.StartLevel(DrawnGame::kFullLevel);
        AimPreview& dots = FindAimDots(screen);
        game.Draw();
        if (!StartBurst(game, screen)) continue;

        for (int frame = 0; frame < kFramesOfBurst; ++frame) {
            gameTimes.push_back(TimeOf([&] {
                game.runFrames(1);
                // The game hides the dots until the cannon has reloaded. Showing them anyway makes the dearest frame.
                dots.setVisible(true);
                dots.Aim(screen.GetRules().Algorithm(), screen, Sweep(frame), screen.GetCannonPosition());
                game.Draw();
            }));
            mostCalls = std::max(mostCalls, game.GetBatcher().getDrawCallCount());

            // The bare loop gets the same load: 400 triangles are 200 quads, and with 120 bubbles
            // in sight the other 80 are drawn as small as dots.
            const int quads = game.GetBatcher().getTriangleCount() / 2;
            const int bubbles = CountBubblesInSight(screen);
            quadCounts.push_back(quads);
            bareTimes.push_back(TimeOf([&] {
                bare.Draw(quads, bubbles);
                // Without this the GPU's work would be missing here, though it is counted in the
                // game's frame.
                glFinish();
            }));
        }
    }
    PrintRatio("median frame / the bare loop's", Median(gameTimes), Median(bareTimes), 1.5);
    PrintRatio("99th percentile frame / the median", Percentile(gameTimes, 99), Median(gameTimes), 3);
    PrintRow("most draw calls in those frames", fmt::format("about {} quads", Median(quadCounts)), mostCalls,
             {AtMost, 25, ""});
}

void MeasureReplays() {
    constexpr int kLevel = 3;
    constexpr int kWarmUps = 20;
    constexpr int kReplays = 200;

    DrawnGame game;
    PuzzleLevelLayer& screen = game.StartLevel(kLevel);
    const auto memoryAfter = [&](int replays) {
        for (int replay = 0; replay < replays; ++replay) {
            for (const char* part : {"autoplay 1", "autoplay"}) {
                game.Run(part);
                game.Draw();
            }
            screen.newGameButtonClicked();
            game.Draw();
        }
        return GetResidentMegabytes(getpid());
    };
    // Memory that the first 20 replays take and keep is already in this figure, so only what the
    // next 200 add counts as growth.
    const double before = memoryAfter(kWarmUps);
    const double after = memoryAfter(kReplays);
    PrintRow(fmt::format("memory growth over {} replays", kReplays),
             fmt::format("{:.1f} MB - {:.1f} MB", after, before), after - before, {Under, 2, "MB"});
}

void MeasureOpening() {
    constexpr int kRounds = 60;
    struct Player {
        std::filesystem::path saves;
        std::vector<double> mapTimes = {};
        std::vector<double> levelTimes = {};
    };

    const ScratchFolder folder;
    DrawnGame game;
    Player novice{folder.GetPath() / "novice.db"};
    Player veteran{folder.GetPath() / "veteran.db"};
    SaveProgress(novice.saves, 1);
    SaveProgress(veteran.saves, LevelsFactory::GetTotalLevelsNum());
    for (int round = 0; round < kRounds; ++round) {
        for (Player* player : {&novice, &veteran}) {
            KeyValueStore::instance().open(player->saves);
            player->mapTimes.push_back(TimeOpening(game, LevelsMapLayer::createScene));
            // Level 2 is the greatest that the novice has reached, so both players open the same
            // level and differ only in their saved progress.
            LevelsFactory::getInstance()->SetCurrentLevel(2);
            player->levelTimes.push_back(TimeOpening(game, PuzzleLevelLayer::createScene));
        }
    }
    PrintRatio("opening the map, all levels won / one", Median(veteran.mapTimes), Median(novice.mapTimes), 1.2);
    PrintRatio("opening a level, all levels won / one", Median(veteran.levelTimes), Median(novice.levelTimes), 1.2);
}

void MeasureAiming() {
    constexpr int kMoves = 1000;

    DrawnGame game;
    PuzzleLevelLayer& screen = game.StartLevel(DrawnGame::kFullLevel);
    const auto played = PlayedGame::On(&screen);
    InputDispatcher& input = InputDispatcher::instance();
    input.touchBegan(played->GetTouchFor(0));
    std::int64_t allocations = 0;
    for (int move = 0; move < kMoves; ++move) {
        // The first touch and the frames stay outside the count. Working out the touch point falls
        // inside it, so an allocation there would count too.
        const std::int64_t before = CountAllocations();
        input.touchMoved(played->GetTouchFor(Sweep(move)));
        allocations += CountAllocations() - before;
        game.runFrames(1);
    }
    // A preview that stayed hidden could reach zero allocations without having done its work.
    if (!screen.GetAimPreview().isVisible()) throw DriveError("the aim preview did not show");
    PrintRow("allocations by the aim preview", fmt::format("{} moves of the finger", kMoves),
             static_cast<double>(allocations), {AtMost, 0, ""});
}

void MeasureHeadlessPlay() {
    constexpr int kLevelStride = 50;

    // With no surface and no Draw, the time is that of the game's steps and the bot.
    GameDriver game;
    const double seconds = TimeOf([&] {
        for (int level = 1; level <= LevelsFactory::GetTotalLevelsNum(); level += kLevelStride) {
            game.Run(fmt::format("open puzzle {}\nautoplay", level));
        }
        game.Run("open classic\nautoplay");
    });
    // Game time comes from the frames run, not from a clock: 600 s played in 2 s of real time
    // would give 300x, the least accepted.
    const double played = static_cast<double>(game.getFrameCount()) / Simulation::kFramesPerSecond;
    PrintRow("headless play, the bot's thinking included", fmt::format("{:.0f} s in {:.2f} s", played, seconds),
             played / seconds, {AtLeast, 300, "x"});
}
