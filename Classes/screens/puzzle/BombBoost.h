#pragma once

#include <optional>

#include "ui/BombFuse.h"
#include "ui/BombStock.h"
#include "ui/BombsShop.h"

class PuzzleLevelLayer;

/// The puzzle screen's stock of bombs, and the presses that arm one or open the shop. The screen shows no bomb button
/// at present, so it never creates the stock and its rules never get a bomb.
class BombBoost {
public:
    explicit BombBoost(PuzzleLevelLayer& screen);

    /// Loads the stock, for the rules of the games that start from now on. The label may be null.
    void createbomb(engine::Label* countLabel);
    const BoostMap& GetBoosts() const { return m_mapBoosts; }

    /// Arms a bomb, takes an armed one back, or opens the shop when there is none.
    void OnBoostClicked();
    bool setBomb();
    /// Gives back a bomb that is armed and not yet fired, as for a game that is left.
    void TakeBombBack();
    /// Shows the stored number again, once the screen has arrived and the one before it has gone.
    void Refresh() {
        if (m_oStock) m_oStock->Refresh();
    }
    void stopBombShootingSound() { m_oFuse.stopBombShootingSound(); }

    void onPlusbombsCLicked();
    void CloseAndGobackToGame();
    bool IsHoldingBoard() const { return m_oShop.IsHoldingBoard(); }

private:
    bool AddBombs(int count);
    void ShowBombArriving();

    PuzzleLevelLayer& m_oScreen;
    std::optional<BombStock> m_oStock;
    BoostMap m_mapBoosts;
    BombFuse m_oFuse;
    BombsShop m_oShop;
};
