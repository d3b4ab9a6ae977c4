#pragma once

class BoardProtocol;
class LevelInitializer;

/// Makes the highest unlocked level easier, a step every ten hours, for a player who keeps losing it. All its state is
/// in the key-value store, so it survives a restart.
class EaseMechanism {
public:
    static EaseMechanism* getInstance();

    // `levelIndex` is the played level's number minus 1. Only the highest unlocked level counts.
    void ReportLose(int levelIndex);
    void ReportWin(int levelIndex);

    /// Eases the current level's fresh description when that is due, then fills the board from it.
    void SetLevel(LevelInitializer* level, BoardProtocol* board);
};
