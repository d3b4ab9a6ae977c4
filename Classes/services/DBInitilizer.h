#pragma once

class LegacyFiles;

/// Copies the progress and settings that an earlier generation of the game kept in three SQLite files into the
/// key-value store, once per installation. The files are only read, and whatever they hold, the import ends within a
/// couple of seconds.
class DBInitilizer {
public:
    DBInitilizer() = delete;

    static void Initilize();

private:
    static void bubblesTableCallback(LegacyFiles& files);
    static void scoresTableCallback(LegacyFiles& files);
    static void reviewData(LegacyFiles& files);
    static void gameDataTableCallback(LegacyFiles& files);
    static void indexesTableCallback(LegacyFiles& files);
    static void totalScoreTableCallback(LegacyFiles& files);
    static void levelsTableCallback(LegacyFiles& files);
    static void openLevelsTableCallback(LegacyFiles& files);
    static void dataTableCallback(LegacyFiles& files);
    static void flurryTableCallback(LegacyFiles& files);
};
