/*
 * Passes scores, levels and the wish to see either screen on to the Java activity, one bridge call
 * per method, with no state kept and no result returned.
 */
#include "services/GameCenter.h"

#include "services/JavaMethods.h"

using namespace engine;

void GameCenter::reportScore(int score) {
    callJava(java::activity::kSubmitScore, {score});
}

void GameCenter::reportLevel(int level) {
    callJava(java::activity::kSubmitLevel, {level});
}

void GameCenter::submitScoreForAchieve(int value) {
    callJava(java::activity::kSubmitScoreForAchieve, {value});
}

void GameCenter::ShowLeaderBoards() {
    callJava(java::activity::kShowLeaderBoard);
}

void GameCenter::ShowAchievements() {
    callJava(java::activity::kShowAchievements);
}
