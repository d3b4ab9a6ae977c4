/*
 * Reads the stored variant of the game, and derives the score's multiplier and the colours of a
 * new board from it at each call.
 */
#include "screens/classic/GameType.h"

#include "engine/core/Random.h"
#include "shared/SharedMembers.h"

GameType CurrentGameType() {
    const int stored = SharedMembers::getInstance()->GetCurrGameType();
    const bool isVariant = stored >= static_cast<int>(GameType::Plain) && stored <= static_cast<int>(GameType::Stones);
    return isVariant ? static_cast<GameType>(stored) : GameType::Plain;
}

int ScoreMultiplier() {
    switch (CurrentGameType()) {
        case GameType::SevenColors:
            return 3;
        case GameType::Stones:
            return 7;
        default:
            return 1;
    }
}

BallColor RandomFillColor() {
    const BallColor last = CurrentGameType() == GameType::SevenColors ? BallColor::Stone : kPlayableColors.back();
    // The draw starts at 0 and stops short of the last colour's code; adding 1 leaves out 0 and
    // lets that colour in.
    return ToColor(engine::randomBelow(ToCode(last)) + 1);
}
