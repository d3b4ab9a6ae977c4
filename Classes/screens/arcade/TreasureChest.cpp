#include "screens/arcade/TreasureChest.h"

#include "shared/SharedConstants.h"
#include "ui/Fitting.h"

using namespace engine;

TreasureChest::TreasureChest(Node& parent, int zOrder, float width)
    : picture(Sprite::create("game-level-4_0001s_0004_treasure_chest.png")) {
    constexpr float kFontSizeInChests = 0.175f;
    constexpr float kTagTilt = -10;
    FitWidth(*picture, width);
    count = Label::create("0", "SF Slapstick Comic.ttf", kFontSizeInChests * GetSize().height);
    count->setName("bombs");
    count->setColor(SharedConstants::getInstance()->GetScoreColor());
    count->setRotation(kTagTilt);
    parent.addChild(picture, zOrder);
    parent.addChild(count, zOrder);
}
