/*
 * Looks up and spends the player's boosts through the counters in the map, and gives a boost ball
 * its picture and its sound.
 */
#include "rules/Boosts.h"

#include "board/Ball.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"

using namespace engine;

// A null counter and a count of zero both mean that there is no boost.
bool HasBoost(const BoostMap& boosts, BoostTypes kind) {
    const auto entry = boosts.find(kind);
    return entry != boosts.end() && entry->second && entry->second->GetCount() > 0;
}

bool SpendBoost(const BoostMap& boosts, BoostTypes kind) {
    // This check keeps the lookup below from throwing and the count from dropping under zero: a
    // count of 1 goes to 0, and the next call returns false.
    if (!HasBoost(boosts, kind)) return false;
    Boost& counter = *boosts.at(kind);
    counter.SetCount(counter.GetCount() - 1);
    return true;
}

void SetBoostSprite(Ball& boostBall, float showAfter) {
    constexpr int kOverTheCannonBalls = 5;
    Sprite* sprite = boostBall.GetSprite();
    sprite->setSpriteFrame(SpriteFrameCache::instance().getSpriteFrame("bomb.png"));
    sprite->setZOrder(kOverTheCannonBalls);
    // Hidden first, so that the new picture stays out of sight until the delay is over.
    sprite->setVisible(false);
    sprite->runAction(sequence({delay(showAfter), show()}));
}

void PlayBoostSound(BoostTypes kind) {
    const SharedFiles& files = *SharedFiles::getInstance();
    switch (kind) {
        case BoostTypes::Bomb:
            return PlayEffect(files.GetBombExplodeSound());
        case BoostTypes::FireBall:
            return PlayEffect(files.GetFireBallSound());
        case BoostTypes::Sniper:
            return PlayEffect(files.GetSniperShotSound());
        case BoostTypes::Multicolor:
            return PlayEffect(files.GetMulticolorExplodeSound());
        case BoostTypes::Armageddon:
            return PlayEffect(files.GetArmaggedonSound());
        case BoostTypes::SuperBomb:
            return PlayEffect(files.GetSuperBombExplodeSound());
        // Kinds without a case stay silent.
        default:
            return;
    }
}
