#pragma once

#include <array>

/// What a ball is. The numbers are the colour codes of level files and saved games.
enum class BallColor {
    /// The boost ball, which shows its boost's picture instead of a colour.
    Boost = -1,
    None = 0,
    DarkBlue = 1,
    Pink = 2,
    LightBlue = 3,
    Yellow = 4,
    Green = 5,
    Red = 6,
    Stone = 7,
    Multicolor = 8,
    Diamond = 9,
    Avatar = 10,
    GiftAvatar = 11,
};

/// The colours that the cannon is loaded with.
inline constexpr std::array kPlayableColors{BallColor::DarkBlue, BallColor::Pink,  BallColor::LightBlue,
                                            BallColor::Yellow,   BallColor::Green, BallColor::Red};

constexpr int ToCode(BallColor color) {
    return static_cast<int>(color);
}
constexpr BallColor ToColor(int code) {
    return static_cast<BallColor>(code);
}

constexpr bool IsPlayable(BallColor color) {
    return color >= BallColor::DarkBlue && color <= BallColor::Red;
}
constexpr bool CanMatch(BallColor color) {
    return color >= BallColor::DarkBlue && color <= BallColor::Multicolor;
}
constexpr bool IsAvatar(BallColor color) {
    return color == BallColor::Avatar || color == BallColor::GiftAvatar;
}
