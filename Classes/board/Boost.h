#pragma once

#include <string>

#include "board/ICountChanged.h"

enum class BoostTypes {
    None = 0,
    Bomb = 1,
    FireBall = 2,
    Sniper = 3,
    Multicolor = 5,
    Armageddon = 6,
    SuperBomb = 7,
    OneLife = 8,
    FullLives = 9,
};

/// The player's stock of one kind of boost, kept in the store as a short JSON text.
class Boost {
public:
    /// Starts at zero and reads nothing. The observer may be null.
    Boost(BoostTypes type, ICountChanged* observer, std::string key);
    /// The same, under the usual key of its kind.
    Boost(BoostTypes type, ICountChanged* observer);

    BoostTypes GetType() const { return m_eType; }
    int GetCount() const { return m_nCount; }
    /// Tells the observer, even of an unchanged count, and does not save.
    void SetCount(int count);

    /// False, with nobody told, when nothing is stored. A text without a count leaves the count as it is.
    bool Load();
    void Save() const;

private:
    BoostTypes m_eType;
    ICountChanged* m_oObserver;
    std::string m_sKey;
    int m_nCount = 0;
};
