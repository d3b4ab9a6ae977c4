#pragma once

/// The leaderboards and achievements of the app's Java activity.
class GameCenter {
public:
    GameCenter() = delete;

    static void reportScore(int score);
    static void reportLevel(int level);
    /// A positive value is a score total; a negative one stands for a level reached or a run of wins.
    static void submitScoreForAchieve(int value);

    static void ShowLeaderBoards();
    static void ShowAchievements();
};
