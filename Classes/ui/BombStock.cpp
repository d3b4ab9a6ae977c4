/*
 * Mirrors the stored bomb count by applying each change as a difference to a freshly loaded
 * number.
 */
#include "ui/BombStock.h"

#include <algorithm>
#include <cstdint>

BombStock::BombStock(engine::Label* countLabel) : m_oBombCountLabel(countLabel) {
    Refresh();
}

void BombStock::Refresh() {
    TakeStored(0);
}

void BombStock::OnCountChanged(Boost* boost, int count) {
    if (m_bTakingStored) return;
    // With 5 last read, 3 in the store by now and a new count of 6, the change is +1 and the stock
    // becomes 4.
    TakeStored(count - m_nStoredCount);
    boost->Save();
}

void BombStock::TakeStored(int change) {
    Boost stored(BoostTypes::Bomb, nullptr);
    stored.Load();
    const std::int64_t held = std::clamp(stored.GetCount(), 0, kMostBombs);
    m_nStoredCount = static_cast<int>(std::clamp<std::int64_t>(held + change, 0, kMostBombs));
    m_bTakingStored = true;
    m_oBombs.SetCount(m_nStoredCount);
    m_bTakingStored = false;
    ShowCount();
}

void BombStock::ShowCount() {
    if (m_oBombCountLabel) m_oBombCountLabel->setString(std::to_string(GetCount()));
}
