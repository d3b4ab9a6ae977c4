/*
 * Gives level tests a board made of real balls but without a screen. The board sets the shared
 * sizes, builds its grid and turns colours into text, so that a whole field can be compared with
 * one string. LevelTest loads the pictures first, because the balls have sprites.
 */
#pragma once

#include <algorithm>
#include <string>

#include "board/Ball.h"
#include "board/PuzzleBoardProtocol.h"
#include "engine/render/SpriteFrameCache.h"
#include "levels/LevelData.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"
#include "tests/support/EngineTest.h"

/// An empty board of real balls that is read back as text, a digit for each colour code.
class LevelBoard : public PuzzleBoardProtocol {
public:
    LevelBoard(int rows, int initRows) {
        // These sizes are global, so the most recently built board decides them for everything
        // that reads them.
        SharedMembers* shared = SharedMembers::getInstance();
        shared->SetBallWidth(60);
        shared->SetTotalColumns(LevelData::kColumns);
        shared->SetTotalRows(rows);
        shared->SetInitRows(initRows);
        shared->SetVisibleRows(initRows);
        for (int row = 0; row < rows; ++row) {
            // emplace_back returns the stored row, so the loop reaches the balls that the grid
            // keeps.
            for (Ball* ball : m_grid.emplace_back(MakeEmptyRow(nullptr, row))) {
                ball->SetBoard(this);
            }
        }
    }

    BallGrid& GetBubbles() override { return m_grid; }
    BallRopeManager* GetRopeManager() override { return nullptr; }
    DollsBubbleManager* GetDollsBubbleManager() override { return dolls; }

    std::string Colors() const { return Read(&Ball::GetColor); }
    std::string SecondColors() const { return Read(&Ball::GetSecondaryColor); }
    // With 11 columns, row 2 is the 11 characters from position 22.
    std::string Row(int row) const { return Colors().substr(row * LevelData::kColumns, LevelData::kColumns); }
    int CountTwoColored() const {
        // Code 0 is no colour, so any other character marks a second colour.
        return static_cast<int>(std::ranges::count_if(SecondColors(), [](char code) { return code != '0'; }));
    }

    DollsBubbleManager* dolls = nullptr;

private:
    // Takes the getter as a member pointer, so both colours are read in the same order: row by
    // row, one character for each cell.
    std::string Read(BallColor (Ball::*color)() const) const {
        std::string codes;
        for (const BallRow& row : m_grid) {
            for (const Ball* ball : row) {
                codes += static_cast<char>('0' + ToCode((ball->*color)()));
            }
        }
        return codes;
    }

    BallGrid m_grid;
};

/// A running engine with the bubbles' pictures loaded.
class LevelTest : public EngineTest {
protected:
    LevelTest() {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SharedFiles::getInstance()->GetBubblesPlist());
    }
};
