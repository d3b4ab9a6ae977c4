#include "ui/BombStock.h"

BombStock::BombStock(engine::Label* countLabel) : m_oBombCountLabel(countLabel) {
    Refresh();
}

void BombStock::Refresh() {
    TakeStored(0);
}

void BombStock::OnCountChanged(Boost* boost, int count) {
    if (m_bTakingStored) return;
    TakeStored(count - m_nStoredCount);
    boost->Save();
}

void BombStock::TakeStored(int change) {
    Boost stored(BoostTypes::Bomb, nullptr);
    stored.Load();
    m_nStoredCount = stored.GetCount() + change;
    m_bTakingStored = true;
    m_oBombs.SetCount(m_nStoredCount);
    m_bTakingStored = false;
    ShowCount();
}

void BombStock::ShowCount() {
    if (m_oBombCountLabel) m_oBombCountLabel->setString(std::to_string(GetCount()));
}
