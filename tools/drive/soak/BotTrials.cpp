/*
 * Has the bot play a game through to its results, then compares what the game stored with how it
 * ended. A trial's number picks the level or the game type, the commands go through a recorded
 * game, and one routine shared by all modes plays to the end. A disagreement is thrown as
 * DriveError.
 */
#include "tools/drive/soak/BotTrials.h"

#include "engine/platform/KeyValueStore.h"
#include "levels/LevelCase.h"
#include "screens/classic/GameType.h"
#include "screens/classic/SavedGame.h"
#include "shared/StoreKeys.h"
#include "tools/drive/soak/Progress.h"
#include "tools/drive/soak/RecordedGame.h"

using namespace engine;

namespace {

/// The rating prompt, and the news that there are no more levels.
constexpr int kMostPopupsBeforeResults = 2;
constexpr int kMostShotsBeforeInspection = 25;

/// True for a win.
bool PlayToResults(Trial& trial, RecordedGame& game, const std::string& heading) {
    // Cut short below 25 shots, so that the inspection can fall in the middle of a game; the
    // second autoplay has no such limit.
    game.Do("autoplay {}", trial.Below(kMostShotsBeforeInspection));
    game.Do("inspect");
    game.Do("autoplay");
    const PlayScreen& screen = game.GetGame()->GetScreen();
    for (int closed = 0; !screen.AreResultsShown(); ++closed) {
        // Two popups may be closed, at counts 0 and 1; if the results are still missing at 2, the
        // trial fails.
        if (closed == kMostPopupsBeforeResults) throw DriveError("the game has ended, but its results do not come");
        game.Do("back");
        game.Do("wait 2");
    }
    // The stars light up one by one.
    game.Do("wait 4");
    trial.Count(heading, screen.HasWon() ? "won" : "lost");
    return screen.HasWon();
}

void PlayLevel(Trial& trial, std::string_view mode, int level) {
    RecordedGame game(trial);
    // Set before the level opens, so that a win has a known step to make.
    game.Do("set {} int {}", StoreKeys::kGreatestLevel, level);
    game.Do("open {} {}", mode, level);
    const bool won = PlayToResults(trial, game, fmt::format("The bot's {} levels", mode));

    const Progress stored = Progress::Load();
    // Level 7 won must leave 8 as the greatest level and stars for 7; lost, it must leave 7 and no
    // stars.
    if (stored.greatestLevel != (won ? level + 1 : level) || stored.stars.contains(level) != won) {
        throw DriveError(fmt::format("level {} is {}, but the store says otherwise", level, won ? "won" : "lost"));
    }
    game.Finish();
}

}  // namespace

void PlayPuzzleLevel(Trial& trial) {
    PlayLevel(trial, "puzzle", trial.GetNumber());
}

void PlayArcadeLevel(Trial& trial) {
    // Trial 1 gets level 1 and trial 200 the last level. The product comes before the division,
    // because (number - 1) / 199 alone would be 0 for every trial but the last.
    PlayLevel(trial, "arcade", 1 + (trial.GetNumber() - 1) * (LevelCase::kLevelCount - 1) / (kArcadeTrials - 1));
}

void PlayClassicGame(Trial& trial) {
    // Goes round from 1 to the value of Stones: were that 3, trials 1, 2 and 3 would take types 2,
    // 3 and 1.
    const int type = 1 + trial.GetNumber() % static_cast<int>(GameType::Stones);
    RecordedGame game(trial);
    game.Do("set {} int {}", StoreKeys::kCurrGameType, type);
    game.Do("open classic");
    PlayToResults(trial, game, fmt::format("The bot's classic games of type {}", type));

    const int score = game.GetGame()->GetScreen().GetRules().GetScore();
    game.Finish();
    if (SavedGame::Exists()) throw DriveError("a game that has ended is saved");
    // Equality holds only if the store had no higher score before this game.
    if (KeyValueStore::instance().getInt(StoreKeys::kTopScore) != score) throw DriveError("the top score is not kept");
}
