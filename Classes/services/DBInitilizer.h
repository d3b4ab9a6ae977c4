#pragma once

/// Copies the progress and settings that an earlier generation of the game kept in three SQLite files into the
/// key-value store, once per installation. The files are only read.
class DBInitilizer {
public:
    DBInitilizer() = delete;

    static void Initilize();

private:
    static void bubblesTableCallback();
    static void scoresTableCallback();
    static void reviewData();
    static void gameDataTableCallback();
    static void indexesTableCallback();
    static void totalScoreTableCallback();
    static void levelsTableCallback();
    static void openLevelsTableCallback();
    static void dataTableCallback();
    static void flurryTableCallback();
};
