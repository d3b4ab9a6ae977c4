#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/BallColor.h"
#include "board/Cell.h"
#include "levels/LevelInitializer.h"

struct LevelData;

/// A level whose field is a pattern of fixed cells, with the rest drawn at random from a palette. Every numbered level
/// derives from it.
class RandomLevelInitializer : public LevelInitializer {
public:
    using Cells = std::vector<Cell>;
    /// Cells that each carry a number: an ice level, a shield level or a spreading type.
    using NumberedCells = std::vector<std::pair<int, Cell>>;

    struct LevelRopeDef {
        int fromColumn;
        int toColumn;
        int fromRow;
        int toRow;
    };

    RandomLevelInitializer() = default;

    void SetLevel(BoardProtocol* board) override;
    /// Continues the fixed pattern cyclically, leaving out colours that have left the board. Refreshes no sprite.
    void SetNewRows(int rows, BoardProtocol* board) override;
    /// Gives more cells a second colour, and leaves a share of the fixed cells to the random fill.
    void SetEditForEase(int ease) override;
    void KeepTopRows(int rows) override;

    void addColor(BallColor color);
    void addBoost(BoostTypes boost);
    /// `BallColor::None` keeps the cell empty.
    void setColorAt(BallColor color, int column, int row);
    /// Puts a doll on the cell, on boards that have dolls.
    void setShielLevelAt(int level, int column, int row);

    // These are recorded, but the fill does not place them.
    void setIceLevelAt(int level, int column, int row);
    void setSpreadingSeed(int type, int column, int row);
    void setHintAt(int column, int row);
    void setColorChangeableAt(int column, int row);
    void setAvatarAt(std::string frameName, int column, int row);
    void addRope(int fromColumn, int fromRow, int toColumn, int toRow);

    const std::vector<BallColor>& GetPalette() const { return m_vecPalette; }
    const std::map<BallColor, Cells>& GetFixedCells() const { return m_mapFixedCells; }
    const NumberedCells& GetShieldCells() const { return m_vecShieldCells; }

protected:
    /// Sets up a numbered level: clear the field within a number of moves.
    explicit RandomLevelInitializer(const LevelData& data);

private:
    BallColor DrawColor() const;
    int CountFixedCells() const;
    void FillAtRandom(BoardProtocol& board) const;
    void PlaceFixedCells(BoardProtocol& board) const;
    void AddSecondColors(BoardProtocol& board) const;
    void PlaceDolls(BoardProtocol& board) const;
    void RemoveFromDictionary(BallColor color, float fraction);

    std::vector<BallColor> m_vecPalette;
    std::map<BallColor, Cells> m_mapFixedCells;
    NumberedCells m_vecIceCells;
    NumberedCells m_vecShieldCells;
    NumberedCells m_vecSpreadingSeeds;
    Cells m_vecHintCells;
    Cells m_vecColorChangeableCells;
    std::vector<std::pair<std::string, Cell>> m_vecAvatarCells;
    std::vector<LevelRopeDef> m_vecRopes;
};
