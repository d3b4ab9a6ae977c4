#pragma once

#include "engine/render/Label.h"
#include "rules/Boosts.h"

/// The player's bombs, loaded from the store. Every change of their number is shown and saved at once.
class BombStock : public ICountChanged {
public:
    /// The label may be null.
    explicit BombStock(engine::Label* countLabel);

    int GetCount() const { return m_oBombs.GetCount(); }
    void Add(int bombs) { m_oBombs.SetCount(GetCount() + bombs); }
    /// For the rules to draw from.
    BoostMap GetBoosts() { return {{BoostTypes::Bomb, &m_oBombs}}; }

private:
    void OnCountChanged(Boost* boost, int count) override;
    void ShowCount();

    engine::RefPtr<engine::Label> m_oBombCountLabel;
    Boost m_oBombs{BoostTypes::Bomb, this};
};
