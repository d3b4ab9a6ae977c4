/*
 * Makes the chest's picture and the label for its count, and leaves both without a parent. The
 * chest needs its final size before the label is made, because the font follows its height.
 */
#include "screens/arcade/TreasureChest.h"

#include "shared/SharedConstants.h"
#include "ui/Fitting.h"

using namespace engine;

Sprite* CreateTreasureChest(float width) {
    Sprite* chest = Sprite::create("game-level-4_0001s_0004_treasure_chest.png");
    chest->setName("chest");
    FitWidth(*chest, width);
    return chest;
}

Label* CreateBombsCountLabel(const Node& chest) {
    constexpr float kFontSizeInChests = 0.175f;
    constexpr float kTagTilt = -10;
    // A chest 100 high gets a font of 17.5.
    Label* count = Label::create("0", "SF Slapstick Comic.ttf", kFontSizeInChests * chest.getBoundingBox().size.height);
    count->setName("bombs");
    count->setColor(SharedConstants::getInstance()->GetScoreColor());
    count->setRotation(kTagTilt);
    return count;
}
