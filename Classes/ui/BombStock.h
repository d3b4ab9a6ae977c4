#pragma once

#include "engine/render/Label.h"
#include "rules/Boosts.h"

/// The player's bombs, kept in the store. Every change of their number is shown and saved at once. A screen that is
/// leaving may give back an armed bomb after the next screen has read the store, so each change is made to the number
/// that is stored at that moment, and not to the one that this stock read.
class BombStock : public ICountChanged {
public:
    /// A damaged or edited save may hold any number. Below none there is nothing to spend, and a stock beyond this
    /// would not fit its label; the game itself gives bombs a few at a time.
    static constexpr int kMostBombs = 9999;

    /// The label may be null.
    explicit BombStock(engine::Label* countLabel);

    int GetCount() const { return m_oBombs.GetCount(); }
    void Add(int bombs) { m_oBombs.SetCount(GetCount() + bombs); }
    /// Reads and shows the stored number again, for a screen that has arrived now that the one before it has gone.
    void Refresh();
    /// For the rules to draw from.
    BoostMap GetBoosts() { return {{BoostTypes::Bomb, &m_oBombs}}; }

private:
    void OnCountChanged(Boost* boost, int count) override;
    /// Takes the stored number, with `change` made to it, as the count, and shows it.
    void TakeStored(int change);
    void ShowCount();

    engine::RefPtr<engine::Label> m_oBombCountLabel;
    Boost m_oBombs{BoostTypes::Bomb, this};
    /// The stored number, as this stock last read or wrote it.
    int m_nStoredCount = 0;
    /// While the stock sets its own count from the store, which is no change to save.
    bool m_bTakingStored = false;
};
