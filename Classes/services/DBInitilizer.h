#pragma once

struct LegacyImport;

/// Copies the progress and settings that an earlier generation of the game kept in three SQLite files into the
/// key-value store, once per installation. The files are only read, and whatever they hold, the import ends within a
/// couple of seconds. An import that this device cuts short, by a full disk say, writes nothing, and runs again at the
/// next start.
class DBInitilizer {
public:
    DBInitilizer() = delete;

    static void Initilize();

private:
    static void bubblesTableCallback(LegacyImport& import);
    static void scoresTableCallback(LegacyImport& import);
    static void reviewData(LegacyImport& import);
    static void gameDataTableCallback(LegacyImport& import);
    static void indexesTableCallback(LegacyImport& import);
    static void totalScoreTableCallback(LegacyImport& import);
    static void levelsTableCallback(LegacyImport& import);
    static void openLevelsTableCallback(LegacyImport& import);
    static void dataTableCallback(LegacyImport& import);
    static void flurryTableCallback(LegacyImport& import);
};
