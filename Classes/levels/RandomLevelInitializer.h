#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelInitializer.h"

struct LevelData;

/// A level whose field is a pattern of fixed cells, with the rest drawn at random from a palette. Every numbered level
/// derives from it.
class RandomLevelInitializer : public LevelInitializer {
public:
    struct Cell {
        int row;
        int column;
    };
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

    void addColor(int color);
    void addBoost(BoostTypes boost);
    /// Colour 0 keeps the cell empty.
    void setColorAt(int color, int column, int row);
    /// Puts a doll on the cell, on boards that have dolls.
    void setShielLevelAt(int level, int column, int row);

    // These are recorded, but the fill does not place them.
    void setIceLevelAt(int level, int column, int row);
    void setSpreadingSeed(int type, int column, int row);
    void setHintAt(int column, int row);
    void setColorChangeableAt(int column, int row);
    void setAvatarAt(std::string frameName, int column, int row);
    void addRope(int fromColumn, int fromRow, int toColumn, int toRow);

    const std::vector<int>& GetPalette() const { return m_oPalette; }
    const std::map<int, Cells>& GetFixedCells() const { return m_oFixedCells; }
    const NumberedCells& GetShieldCells() const { return m_oShieldCells; }

protected:
    /// Sets up a numbered level: clear the field within a number of moves.
    explicit RandomLevelInitializer(const LevelData& data);

private:
    int DrawColor() const;
    int CountFixedCells() const;
    void FillAtRandom(BoardProtocol& board) const;
    void PlaceFixedCells(BoardProtocol& board) const;
    void AddSecondColors(BoardProtocol& board) const;
    void PlaceDolls(BoardProtocol& board) const;
    void RemoveFromDictionary(int color, float fraction);

    std::vector<int> m_oPalette;
    std::map<int, Cells> m_oFixedCells;  ///< By colour code.
    NumberedCells m_oIceCells;
    NumberedCells m_oShieldCells;
    NumberedCells m_oSpreadingSeeds;
    Cells m_oHintCells;
    Cells m_oColorChangeableCells;
    std::vector<std::pair<std::string, Cell>> m_oAvatarCells;
    std::vector<LevelRopeDef> m_oRopes;
};
