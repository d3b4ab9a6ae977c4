#pragma once

#include <array>
#include <optional>
#include <string_view>

/// What tells one level from another, as the level compiler writes it. levels/README.md explains the settings.
struct LevelData {
    static constexpr int kColumns = 11;
    static constexpr char kRandomCell = '.';

    struct Doll {
        int column;
        int row;
    };

    int rows;
    int moves;
    bool moveRowsDown;
    bool moveOneRowOnly;
    int scorePerPop;
    int scorePerFall;
    int doublePercent;
    std::array<int, 3> starScores;
    std::string_view palette;  ///< A digit for each colour code.
    std::optional<Doll> doll;
    std::string_view grid;  ///< Row after row, a digit for each fixed cell and `kRandomCell` for the others.
};
