/*
 * Slides a card with a short message up to the middle of the screen and, when its button is
 * pressed, down again. The constructor builds it hidden below the screen, ShowNoMoreLevels raises
 * it, and closeNoMoreLevels works only after the rise has finished. Closing ends with the owner's
 * callback and the card's removal from its parent, so a card serves for one showing.
 */
#include "screens/puzzle/NoMoreLevelsPopup.h"

#include "engine/action/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "shared/SharedFiles.h"
#include "ui/DefaultBubbleMenuItem.h"

using namespace engine;

namespace {

constexpr float kMoveSeconds = 1;
/// How far below the screen the card stays out of sight.
constexpr float kClearance = 10;

constexpr float kCloseScale = 1.5f;
/// From the card's top right corner.
constexpr Point kCloseOffset{-170, -200};

constexpr Rgb kTextColor{251, 234, 59};
/// In card heights, unless that makes the text too wide.
constexpr float kFontSize = 1.f / 3;
/// In card widths.
constexpr float kWidestText = 0.6f;
/// How far each line reaches over the middle of the card, in its own heights.
constexpr float kLineOverlap = 0.1f;

}  // namespace

NoMoreLevelsPopup::NoMoreLevelsPopup(float scale, std::function<void()> closed) : m_fnClosed(std::move(closed)) {
    const Size screen = Director::instance().getVisibleSize();
    initWithFile("pemvard_rate_us_menu_bg_v2.png");
    setScale(scale);
    // The height is the unscaled one. A card 400 high starts with its centre at -410 less the
    // screen's height, well clear of the bottom edge.
    setPosition({screen.width / 2, -kClearance - getContentSize().height - screen.height});
    setVisible(false);
    AddCloseButton();
    AddText();
}

void NoMoreLevelsPopup::AddCloseButton() {
    MenuItem* close =
        DefaultBubbleMenuItem::CreateStill("no_more_levels_x_btn", Sprite::create("rate_us_X_sighn_btn.png"),
                                           kCloseScale, [this](MenuItem*) { closeNoMoreLevels(); });
    close->setPosition(Point(getContentSize().width, getContentSize().height) + kCloseOffset);
    m_oNoMoreLevelsMenu = Menu::create({close});
    // With the menu at the card's origin, the button's position counts from the card's lower left
    // corner.
    m_oNoMoreLevelsMenu->setPosition({});
    addChild(m_oNoMoreLevelsMenu);
}

void NoMoreLevelsPopup::AddText() {
    const Size card = getContentSize();
    const char* font = SharedFiles::getInstance()->GetComboFont();
    Label* upper = Label::create("MORE LEVELS", font, kFontSize * card.height);
    const float squeeze = kWidestText * card.width / upper->getContentSize().width;
    // Text is only ever shrunk. On a card 600 wide the limit is 360, so a line of 450 gives 0.8
    // and the font drops to 80 percent. The lower line is created afterwards to share the final
    // size.
    if (squeeze < 1) upper->setFontSize(squeeze * upper->getFontSize());
    Label* lower = Label::create("COMING SOON!", font, upper->getFontSize());

    // Both lines sit on the card's centre and the anchors part them: the upper one is held a tenth
    // above its bottom, the lower one a tenth below its top, so they overlap by a fifth of a line.
    upper->setAnchorPoint({0.5f, kLineOverlap});
    lower->setAnchorPoint({0.5f, 1 - kLineOverlap});
    for (Label* line : {upper, lower}) {
        line->setColor(kTextColor);
        line->setPosition(card.centre());
        addChild(line);
    }
}

void NoMoreLevelsPopup::ShowNoMoreLevels() {
    setVisible(true);
    runAction(sequence(
        {moveTo(kMoveSeconds, Director::instance().getVisibleSize().centre()), call([this] { m_bArrived = true; })}));
}

void NoMoreLevelsPopup::closeNoMoreLevels() {
    // Clearing the flag while testing it makes a second press during the descent do nothing, so
    // the callback runs once.
    if (!std::exchange(m_bArrived, false)) return;
    const Point below{getPositionX(), -kClearance - getContentSize().height};
    // The card is already hidden when the callback runs, and it is still attached to its parent
    // until the last step.
    runAction(sequence({moveTo(kMoveSeconds, below), hide(), call(m_fnClosed), removeSelf()}));
}
