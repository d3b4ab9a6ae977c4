/*
 * Builds menu items that remember a resting scale, so that both the idle pulse and the bounce of a
 * press can return to it. Each static creator gets its item from Make(), directly or through
 * menuWithSprites(), and hands it to one initialiser. The initialisers for pictures all end in
 * initWithSprites(), which sets the pictures, records the resting scale and starts the pulse;
 * initWithText() goes its own way and starts none. Pulse and bounce run under separate tags, so a
 * new press replaces an earlier bounce and leaves the pulse running.
 */
#include "ui/DefaultBubbleMenuItem.h"

#include "board/ITestResPositioner.h"
#include "engine/action/Actions.h"
#include "engine/render/CharMapLabel.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

// Clear of the tags that screens give their own actions.
constexpr int kPulseTag = 90200;
constexpr int kBounceTag = 90201;

/// How far both the pulse and the bounce swell the item.
constexpr float kSwell = 1.1f;
// The time of each half of the pulse, so a full breath takes two seconds.
constexpr float kPulseSeconds = 1;

// An item that is already swollen takes longer to rise and less long to sink.
constexpr float kBouncePace = 1.25f;
// Multiplied by the pace in selected(): an item at rest has the pace 1 / 1.25 = 0.8 and rises in
// 0.144 seconds.
constexpr float kRiseSeconds = 0.18f;
constexpr float kRiseEasing = 2.7f;
constexpr float kSinkEasing = 1.7f;

/// The screen width at which a text button has the scale 1, before it is widened.
constexpr float kTextButtonScreenWidth = 320;
// Applies to the x axis only: a screen 640 wide gives a button the scale 2.4 by 2.
constexpr float kTextButtonWidening = 1.2f;
/// From the item's left edge to the centre of its icon, in icon widths.
constexpr float kIconInset = 0.9f;

/// The scale of a character-map text for each point of the item's width.
constexpr float kCharMapScale = 0.4f / 100;
// Where that text stands, as shares of the item's width.
constexpr float kCentredTextX = 0.5f;
// About 0.476 of the width, against 0.5 for centred text.
constexpr float kOffCentreTextX = 1 / 2.1f;

float GetScreenWidth() {
    return Director::instance().getVisibleSize().width;
}

// The top sprite becomes a child of the base, so its position is in the base's own coordinates and
// it follows the base's scale. Returning the base alone therefore hands over the whole stack.
Sprite* StackFrames(SpriteFrame* baseFrame, SpriteFrame* topFrame) {
    Sprite* base = Sprite::createWithSpriteFrame(baseFrame);
    Sprite* top = Sprite::createWithSpriteFrame(topFrame);
    top->setPosition(base->getContentSize().centre());
    base->addChild(top);
    return base;
}

}  // namespace

// The callback is set here, before an initialiser runs, so no initialiser has to deal with it.
DefaultBubbleMenuItem* DefaultBubbleMenuItem::Make(Callback callback) {
    auto* item = makeAutoreleased<DefaultBubbleMenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithSprites(Sprite* normal, Sprite* selected, float scaleX,
                                                              float scaleY, Callback callback) {
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    item->initWithSprites(normal, selected, scaleX, scaleY);
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::CreateStill(std::string name, Sprite* picture, float scale,
                                                          Callback callback) {
    // The pulse starts inside this call and is stopped right after it, before it has had time to
    // change the scale. A press still bounces the item, because selected() starts a fresh action.
    DefaultBubbleMenuItem* item = menuWithSprites(picture, picture, scale, scale, std::move(callback));
    item->StopDancing();
    item->setName(std::move(name));
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                                      float scaleX, float scaleY, Callback callback) {
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    item->initWithFileImageFrames(normal, selected, scaleX, scaleY);
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileDoubleImageFrames(SpriteFrame* normalBase,
                                                                            SpriteFrame* normalTop,
                                                                            SpriteFrame* selectedBase,
                                                                            SpriteFrame* selectedTop, float scaleX,
                                                                            float scaleY, Callback callback) {
    return menuWithSprites(StackFrames(normalBase, normalTop), StackFrames(selectedBase, selectedTop), scaleX, scaleY,
                           std::move(callback));
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageNames(std::string_view fileName, Callback callback) {
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    item->initWithFileImageNames(fileName);
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithText(const std::string& text, std::string_view iconFile,
                                                           float iconScaleX, float iconScaleY, Callback callback) {
    const float scale = GetScreenWidth() / kTextButtonScreenWidth;
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    // An empty file name passes a null icon, which makes initWithText() leave out the icon and
    // keep the caption centred.
    item->initWithText(text, scale * kTextButtonWidening, scale, iconFile.empty() ? nullptr : Sprite::create(iconFile),
                       iconScaleX, iconScaleY);
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFramesWithText(SpriteFrame* normal,
                                                                              SpriteFrame* selected, float scaleX,
                                                                              float scaleY, Callback callback,
                                                                              const CharMapText& text) {
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    item->initWithFileImageFramesWithText(normal, selected, scaleX, scaleY, text, kCentredTextX);
    return item;
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFramesWithText(SpriteFrame* normal,
                                                                              SpriteFrame* selected, float scaleX,
                                                                              float scaleY, Callback callback,
                                                                              const CharMapText& text, Rgb /*color*/) {
    DefaultBubbleMenuItem* item = Make(std::move(callback));
    item->initWithFileImageFramesWithText(normal, selected, scaleX, scaleY, text, kOffCentreTextX);
    return item;
}

// Also serves to change the pictures of an existing item, through changeImageFrames(), so it must
// cope with a pulse that is already running.
void DefaultBubbleMenuItem::initWithSprites(Sprite* normal, Sprite* selected, float scaleX, float scaleY) {
    setImages(normal, selected);
    SetRestingScale(scaleX, scaleY);
    // The targets are absolute scales, not factors on the current one, so repeated pulses do not
    // drift. An item that rests at 0.5 swells to 0.55 and sinks back to 0.5.
    const ActionPtr swell = scaleTo(kPulseSeconds, kSwell * scaleX, kSwell * scaleY);
    // Without this, an item whose pictures are changed would keep its old pulse beside the new
    // one, and the two would pull the scale towards different targets.
    stopActionByTag(kPulseTag);
    runAction(repeatForever(sequence({swell, scaleTo(kPulseSeconds, scaleX, scaleY)})), kPulseTag);
}

void DefaultBubbleMenuItem::initWithFileImageFrames(SpriteFrame* normal, SpriteFrame* selected, float scaleX,
                                                    float scaleY) {
    initWithSprites(Sprite::createWithSpriteFrame(normal), Sprite::createWithSpriteFrame(selected), scaleX, scaleY);
}

// One sprite serves as both pictures. On a screen 600 wide, a picture 400 wide gets the scale 200
// / 400 = 0.5 on both axes.
void DefaultBubbleMenuItem::initWithFileImageNames(std::string_view fileName) {
    Sprite* picture = Sprite::create(fileName);
    const float scale = ScaleForWidth(*picture, GetScreenWidth() / 3);
    initWithSprites(picture, picture, scale, scale);
}

void DefaultBubbleMenuItem::initWithText(const std::string& text, float scaleX, float scaleY, Sprite* icon,
                                         float iconScaleX, float iconScaleY) {
    // The pictures come first because the caption is centred by the item's content size, which
    // they determine.
    setImages(Sprite::createWithSpriteFrameName("Button.png"), Sprite::createWithSpriteFrameName("ButtonClicked.png"));
    SetRestingScale(scaleX, scaleY);

    // The caption and the icon undo the item's own scale, which would stretch them.
    label = Label::create(text, SharedFiles::getInstance()->GetMenuButtonFont(),
                          ITestResPositioner::getInstance()->GetMenuButtonFontSize());
    label->setColor(SharedConstants::getInstance()->GetMenuButtonRegColor());
    // A child is drawn at its own scale times its parent's: with an item scale of 2.4, 1 / 2.4
    // brings the caption back to 1. Neither scale may be zero.
    label->setScale(1 / scaleX, 1 / scaleY);
    label->setPosition(getContentSize().centre());
    if (icon) {
        l_pIcon = icon;
        // Must precede the reading of the bounding box, so that the width below is the icon's
        // width in the item's coordinates, with the scale already applied.
        icon->setScale(iconScaleX / scaleX, iconScaleY / scaleY);
        const float iconWidth = icon->getBoundingBox().size.width;
        icon->setPosition({kIconInset * iconWidth, icon->getContentSize().height / 2});
        // The caption makes room for the icon by a quarter of its width: an icon 40 wide has its
        // centre at x = 36 and moves the caption 10 to the right.
        label->setPositionX(label->getPositionX() + iconWidth / 4);
        addChild(icon);
    }
    // Added after the icon, so the caption is drawn on top where the two overlap.
    addChild(label);
}

void DefaultBubbleMenuItem::initWithFileImageFramesWithText(SpriteFrame* normal, SpriteFrame* selected, float scaleX,
                                                            float scaleY, const CharMapText& text, float textX) {
    // Has to come before the labels, whose scale and position are both computed from the content
    // size of the pictures.
    initWithFileImageFrames(normal, selected, scaleX, scaleY);
    const auto add = [&](const std::string& charMap, int tag) {
        Node* digits = CharMapLabel::create(text.text, charMap, text.charSize);
        // An item 100 wide gives the text the scale 0.4, one 250 wide gives it 1. Unlike the
        // caption of a text button, this text is not freed from the item's own scale and grows
        // with it.
        digits->setScale(getContentSize().width * kCharMapScale);
        digits->setPosition({textX * getContentSize().width, getContentSize().height / 2});
        addChild(digits, 0, tag);
    };
    // Both labels have the same z-order, text and position, so the order of these two calls is
    // what puts the front one on top.
    add(text.backCharMap, kBackTextTag);
    add(text.frontCharMap, kFrontTextTag);
}

void DefaultBubbleMenuItem::changeImageFrames(SpriteFrame* normal, SpriteFrame* selected, float scaleX, float scaleY) {
    initWithFileImageFrames(normal, selected, scaleX, scaleY);
    // From here on the item's position means the middle of its top edge, so a caller that placed
    // it by another anchor has to place it again.
    setAnchorPoint({0.5f, 1});
}

// Sets the current scale and the one that selected() returns to, which keeps the two in step. A
// pulse that is already running keeps the targets it was started with, which is why
// initWithSprites() calls this before it builds the pulse.
void DefaultBubbleMenuItem::SetRestingScale(float scaleX, float scaleY) {
    setScale(scaleX, scaleY);
    m_fOrigscale_x = scaleX;
    m_fOrigscale_y = scaleY;
}

// Swells the item and lets it sink back in one sequence, so nothing has to be undone on release.
// The times depend on how far the item is already swollen when the press comes.
void DefaultBubbleMenuItem::selected() {
    // At rest this is 1 / 1.25 = 0.8, and at the top of a pulse 1.1 / 1.25 = 0.88. Only the x axis
    // is measured, and its resting scale must not be zero.
    const float pace = getScaleX() / (kBouncePace * m_fOrigscale_x);
    const ActionPtr rise = scaleTo(kRiseSeconds * pace, kSwell * m_fOrigscale_x, kSwell * m_fOrigscale_y);
    // The pace divides here and multiplies above: from rest the item sinks in 1 / 0.8 = 1.25
    // seconds, from full swell in about 1.14.
    const ActionPtr sink = scaleTo(1 / pace, m_fOrigscale_x, m_fOrigscale_y);
    // A quick second press would otherwise leave two bounces setting the scale at once.
    stopActionByTag(kBounceTag);
    runAction(sequence({ease(easing::out(kRiseEasing), rise), ease(easing::out(kSinkEasing), sink)}), kBounceTag);
}

// Plays the sound only; the bounce begun by selected() finds its own way back to the resting
// scale.
void DefaultBubbleMenuItem::unselected() {
    PlayEffect(SharedFiles::getInstance()->GetMenuButtonSound());
}
