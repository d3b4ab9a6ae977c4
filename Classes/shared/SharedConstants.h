#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

/// The game's tuning values. Those that depend on the window or the ball width are worked out at every call, so they
/// follow the screen on show.
class SharedConstants {
public:
    static SharedConstants* getInstance();

    std::string GetVersion() const { return "2"; }

    // Text colours.
    engine::Rgb GetMenuButtonRegColor() const { return engine::kWhite; }
    engine::Rgb GetScoreColor() const { return engine::kWhite; }
    engine::Rgb GetMovesColor() const { return {255, 161, 0}; }
    engine::Rgb GetTimerColor() const { return {1, 1, 1}; }
    engine::Rgb GetComboColor() const { return {255, 231, 66}; }
    engine::Rgb GetComboBackColor() const { return {117, 12, 103}; }
    engine::Rgb GetLifeCountColor() const { return engine::kWhite; }
    engine::Rgb GetBoostsLabelColor() const { return {255, 218, 0}; }
    engine::Rgb GetBoostsBackLabelColor() const { return {48, 25, 13}; }

    // Lives.
    std::string GetHeartFullSpriteFrameName() const { return "heart2.png"; }
    std::string GetHeartEmptySpriteFrameName() const { return "heart1.png"; }
    std::string GetHeartFullGoldSpriteFrameName() const { return "heart-gold2.png"; }
    int GetSecondsForLife() const { return 1800; }
    int GetMaxLifeCount() const { return 5; }

    // Rewards.
    int BurstSeqToFireball() const { return 5; }
    int ComboCountToBomb() const { return 10; }
    int ExplodeMineRatio() const { return 5; }

    /// Screen points to a metre of the physics world.
    float GetPTRatio() const;
    /// The unit, in seconds, that the delays of a burst are built from.
    float GetBallExplodeSpeed() const { return 0.005f; }
    /// The seconds that a shot takes over one point of its path.
    float GetBallPathSpeed() const;

    engine::Size GetModifiedWinSize() const;
    /// How far a finger travels before it counts as moving.
    int GetMinMovigPixels() const;
    /// 1 on a screen of eight inches or more, else 0.
    int getScreenSizeType() const;
};
