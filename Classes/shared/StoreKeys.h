#pragma once

#include <string>

/// Every key of the key-value store. Players' saves depend on these spellings. The comments give each key's type and
/// what an absent key reads as.
namespace StoreKeys {

// Settings.
constexpr const char* kIsSound = "isSound";            // bool, true
constexpr const char* kIsMusic = "isMusic";            // bool, true
constexpr const char* kColorBlind = "ColorBlind";      // bool, false
constexpr const char* kCurrGameType = "currGameType";  // int, 1

// Progress through the levels.
constexpr const char* kGreatestLevel = "greatest_level";  // int, 1
constexpr const char* kCurrentScore = "current_score";    // int, 0
/// The best star count of a level: int, -1.
inline std::string Stars(int level) {
    return "stars_" + std::to_string(level);
}
/// The player has been told that this many levels are all there is: bool, false.
inline std::string NoMoreLevels(int totalLevels) {
    return "no_more_levels_" + std::to_string(totalLevels);
}

// Easing after losses.
constexpr const char* kLostLevelsCount = "lost_levels_count";         // int, 0
constexpr const char* kCurrEaseLevel = "curr_ease_level";             // int, 0
constexpr const char* kLastEaseUpdateTime = "last_ease_update_time";  // double, seconds since the epoch

// Boosts.
constexpr const char* kFirstTimeUseBomb = "FirstTimeUseBomb";  // bool, true
constexpr const char* kGotBombs = "gotbombs";                  // bool, false
/// The stock of one kind of boost, as JSON text.
inline std::string BoostStock(int kind) {
    return std::to_string(kind) + "_boost";
}

// The saved classic game.
constexpr const char* kGameSaved = "game_saved";                 // bool, false
constexpr const char* kMyBallColor = "m_oMyBallColor";           // int, 0
constexpr const char* kNextBallColor = "m_oNextBallColor";       // int, 0
constexpr const char* kCurrScore = "curr_score";                 // int, 0
constexpr const char* kCurrentLifeLevel = "current_life_level";  // int, 5
constexpr const char* kMaxLifeLevel = "max_life_level";          // int, 5
/// The colour code of a cell: int, 0.
inline std::string Bubble(int row, int column) {
    return "bubble_" + std::to_string(row) + "_" + std::to_string(column);
}

// Classic records.
constexpr const char* kTopScore = "top_score";               // int, 0
constexpr const char* kTotalGameScore = "Total_Game_Score";  // int, 0
constexpr const char* kAchieveWins = "achieve_wins";         // int, 0

// Hints, rating prompts and ads.
constexpr const char* kFirstRun = "firstrun";                                // bool, false
constexpr const char* kLiveHelp = "livehelp";                                // bool, false
constexpr const char* kRated = "rated";                                      // bool, false
constexpr const char* kRatedNum = "rated_num";                               // int, 1
constexpr const char* kIsRatingShownInCurrGame = "isRatingShownInCurrGame";  // bool, false
constexpr const char* kShowRatingScene = "show_rating_scene";                // bool, true
constexpr const char* kLastFullAdTime = "last_full_add_time";                // float, milliseconds

// The legacy import's guard, and the values that it keeps though nothing reads them.
constexpr const char* kIsDbOpened = "Is_DB_Opened";                // bool, false
constexpr const char* kCurrentOpenLevel = "currentOpenLevel";      // int, 1
constexpr const char* kReachTotalIndex = "Reach_Total_Index";      // int
constexpr const char* kCertainScoreIndex = "Certain_Score_Index";  // int
constexpr const char* kOriginalBubbles = "OriginalBubbles";        // bool

}  // namespace StoreKeys
