#include "ui/BombStock.h"

BombStock::BombStock(engine::Label* countLabel) : m_oBombCountLabel(countLabel) {
    if (!m_oBombs.Load()) ShowCount();
}

void BombStock::OnCountChanged(Boost* boost, int /*count*/) {
    ShowCount();
    boost->Save();
}

void BombStock::ShowCount() {
    if (m_oBombCountLabel) m_oBombCountLabel->setString(std::to_string(GetCount()));
}
