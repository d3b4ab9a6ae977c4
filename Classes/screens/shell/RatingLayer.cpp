/*
 * Builds the rating screen from the top down, each row's height being worked out from the one
 * above, and then leads the player on to the final screen. A tap on a star stores its tag, which
 * the rate button turns back into a number to choose between a short wait and the store. The rate
 * button and the check box write the same stored flag. The rate and skip buttons, the end of the
 * wait and the back key all go through ShowFinalScene, which hands on the result given to init.
 */
#include "screens/shell/RatingLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/shell/FinalScene.h"
#include "screens/shell/ScreenParts.h"
#include "services/AdmobHelper.h"
#include "services/Analytics.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"
#include "ui/SceneChanges.h"

using namespace engine;

namespace {

/// A star's tag is this plus its number, from 1.
constexpr int kStarTagBase = 10000;
constexpr Rgb kYellow{255, 231, 25};
constexpr Point kCheckBoxAnchor{1, 1};

// As shares of the play width.
constexpr float kQuestionSize = 0.078125f;
constexpr float kStarWidth = 0.1484f;
constexpr float kStarGap = 0.0742f / 4;

// As shares of the screen's height.
constexpr float kQuestionTop = 0.75f;
constexpr float kCheckBoxTextSize = 0.0387f;

// How far down the next line is, in heights of the thing named.
constexpr float kQuestionPitch = 3;
constexpr float kStarPitch = 2;
constexpr float kButtonPitch = 1.5f;

constexpr float kGearDegreesPerSecond = 100;
constexpr float kGearSeconds = 2;

SpriteFrame* GetStarFrame(bool isFull) {
    return SpriteFrameCache::instance().getSpriteFrame(isFull ? "rating_star_full.png" : "rating_star_empty.png");
}

bool IsShownAgain() {
    // With nothing stored the answer is true, so the box starts out unchecked.
    return KeyValueStore::instance().getBool(StoreKeys::kShowRatingScene, true);
}

SpriteFrame* GetCheckBoxFrame() {
    // The box shows the opposite of the flag: checked means that the screen is not to be shown
    // again.
    return SpriteFrameCache::instance().getSpriteFrame(IsShownAgain() ? "unchecked.png" : "checked.png");
}

void ChangePicture(DefaultBubbleMenuItem& item, SpriteFrame* frame) {
    // The anchor is kept and put back around the change. The outer stars and the check box are not
    // anchored at their centres, and would shift if it were lost.
    const Point anchor = item.getAnchorPoint();
    item.changeImageFrames(frame, frame, item.Getm_fOrigscale_x(), item.Getm_fOrigscale_y());
    item.setAnchorPoint(anchor);
}

}  // namespace

bool RatingLayer::init(bool screenCleared, int score) {
    // Neither value affects this screen. They are held only for ShowFinalScene.
    m_bScreenCleared = screenCleared;
    m_nScore = score;
    SpriteFrameCache::instance().addSpriteFramesWithFile("stars.plist");
    setKeypadEnabled(true);
    AddVeiledBackground(*this);

    const float size = kQuestionSize * GetPlayWidth();
    const Point top(GetPlayX(0.5f), kQuestionTop * getContentSize().height);
    AddAt(*this, CreateText("Liked the game?", kScriptFont, size, kYellow), kAnchorTop, top);
    AddAt(*this, CreateText("Give us a 5 star review!", kScriptFont, size, kYellow), kAnchorTop, top - Point(0, size));
    // The stars' height is measured from the top of the question. On a play width of 640 the text
    // size is 50, and the stars stand 150 below that top.
    addChild(initMenu(top.y - kQuestionPitch * size));

    // Comes after the rows are built, because the marker links the stars, the buttons and the
    // check box.
    if (SelectionMarker::IsNeeded()) AddSelectionMarker();
    Analytics::getInstance()->trackScreen("RatingScreen");
    return true;
}

Menu* RatingLayer::initMenu(float y) {
    // Comes first, because the height of a finished star decides how far down the buttons go.
    AddStars(y);
    m_pGear = AddAt(*this, CreatePicture("gear.png", kStarWidth * GetPlayWidth()), kAnchorCentre, {GetPlayX(0.5f), y});
    m_pGear->setName("gear");
    // Waits unseen in the middle of the stars' row until WaitBehindGear shows it.
    m_pGear->setVisible(false);

    y -= kStarPitch * GetScaledSize(*m_pStars.front()).height;
    m_pRateButton = CreateButton("rate_btn", "rate.png", GetAnswerButtonWidth(), {GetPlayX(1.0f / 3), y},
                                 [this](MenuItem*) { yesButtonClicked(); });
    m_pSkipButton = CreateButton("skip_btn", "skip.png", GetAnswerButtonWidth(), {GetPlayX(2.0f / 3), y},
                                 [this](MenuItem*) { noButtonClicked(); });
    m_pMenu = Menu::create({m_pRateButton, m_pSkipButton});
    // At the origin, so that the children's positions can be given in the screen's coordinates.
    m_pMenu->setPosition({});
    // The check box goes into m_pMenu, which therefore has to exist by now.
    AddCheckBox(y - kButtonPitch * GetScaledSize(*m_pRateButton).height);
    return m_pMenu;
}

void RatingLayer::AddStars(float y) {
    const float width = kStarWidth * GetPlayWidth();
    const float pitch = width + kStarGap * GetPlayWidth();
    m_pStarsMenu = AddAt(*this, Menu::create(), kAnchorCentre, {});
    for (int i = 0; i < kStarCount; ++i) {
        Sprite* picture = Sprite::createWithSpriteFrame(GetStarFrame(false));
        m_pStars[i] =
            DefaultBubbleMenuItem::CreateStill("star_" + std::to_string(i + 1), picture, ScaleForWidth(*picture, width),
                                               [this](MenuItem* sender) { userChooseStars(sender); });
        m_pStars[i]->setTag(kStarTagBase + i + 1);

        // Each is anchored on its side towards the middle, so that it swells outwards.
        const int fromMiddle = i - kStarCount / 2;
        // Stars 1 and 2 are held by their right edges, 4 and 5 by their left, and star 3 by its
        // centre.
        const Point anchor = fromMiddle < 0 ? kAnchorRight : fromMiddle > 0 ? kAnchorLeft : kAnchorCentre;
        const float centreX = GetPlayX(0.5f) + fromMiddle * pitch;
        // Moves the position to the anchored edge, so that the star is still centred on centreX.
        // With stars 100 wide and a pitch of 112.5, the first is centred 225 left of the middle,
        // and its right edge is placed at 175 left of it.
        AddAt(*m_pStarsMenu, m_pStars[i].get(), anchor, {centreX + (anchor.x - kAnchorCentre.x) * width, y});
    }
}

void RatingLayer::AddCheckBox(float top) {
    const float unit = GetLayoutUnit();
    Label* text = CreateText("Don't show me again", kScriptFont, kCheckBoxTextSize * GetSizingHeight(), kYellow);
    // In the menu, so that it goes when its box does.
    AddAt(*m_pMenu, text, kAnchorTop, {GetPlayX(0.5f) + unit, top});

    Sprite* picture = Sprite::createWithSpriteFrame(GetCheckBoxFrame());
    m_pCheckBox = DefaultBubbleMenuItem::CreateStill("check_box", picture, ScaleForHeight(*picture, unit),
                                                     [this](MenuItem*) { checkBoxClicked(); });
    // The box hangs by its top right corner from the left end of the text, so the text has to be
    // in place before it is measured.
    AddAt(*m_pMenu, m_pCheckBox.get(), kCheckBoxAnchor, {text->getBoundingBox().left(), top});
}

void RatingLayer::AddSelectionMarker() {
    using enum SelectionMarker::Direction;
    m_pSelectionMarker = SelectionMarker::AddTo(*this, m_pStars.back());
    m_pSelectionMarker->LinkRow({m_pStars.begin(), m_pStars.end()});
    m_pSelectionMarker->LinkRow({m_pRateButton, m_pSkipButton});
    for (DefaultBubbleMenuItem* star : m_pStars) {
        m_pSelectionMarker->Link(star, Down, m_pRateButton);
    }
    for (DefaultBubbleMenuItem* button : {m_pRateButton, m_pSkipButton}) {
        // Up leads to the fifth star from either button, whichever star the player came down from.
        m_pSelectionMarker->Link(button, Up, m_pStars.back());
        m_pSelectionMarker->Link(button, Down, m_pCheckBox);
    }
    m_pSelectionMarker->Link(m_pCheckBox, Up, m_pRateButton);
}

void RatingLayer::onKeyPressed(KeyCode key) {
    // WaitBehindGear disables the menu, so direction keys do nothing during the wait. The back key
    // is handled apart from this and still works.
    if (m_pSelectionMarker && m_pMenu->isEnabled()) m_pSelectionMarker->HandleKey(key);
}

void RatingLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) ShowFinalScene();
}

void RatingLayer::userChooseStars(MenuItem* sender) {
    m_nChosenStarTag = sender->getTag();
    for (DefaultBubbleMenuItem* star : m_pStars) {
        // Every star is set anew, so that a lower second choice empties the ones above it.
        // Choosing the third, tag 10003, fills tags 10001 to 10003.
        ChangePicture(*star, GetStarFrame(star->getTag() <= m_nChosenStarTag));
        star->StopDancing();
    }
}

void RatingLayer::yesButtonClicked() {
    // Pressing the button is enough to clear the flag, however many stars were chosen.
    KeyValueStore::instance().setBool(StoreKeys::kShowRatingScene, false);
    // The tag 10004 gives 4, which is short of five and leads to the gear. 10005 gives 5 and leads
    // to the store.
    const int stars = m_nChosenStarTag - kStarTagBase;
    if (stars < kStarCount) {
        WaitBehindGear();
    } else {
        AdmobHelper::getInstance()->rateUsClicked();
        ShowFinalScene();
    }
    Analytics::getInstance()->trackEvent("Ratings", "Rate", "Stars", stars);
}

void RatingLayer::checkBoxClicked() {
    // Stored before the picture is changed, because GetCheckBoxFrame reads the flag back from the
    // store.
    KeyValueStore::instance().setBool(StoreKeys::kShowRatingScene, !IsShownAgain());
    ChangePicture(*m_pCheckBox, GetCheckBoxFrame());
}

void RatingLayer::WaitBehindGear() {
    for (Menu* menu : {m_pStarsMenu, m_pMenu}) {
        // Disabling is needed as well as hiding, since onKeyPressed goes by whether m_pMenu is
        // enabled.
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    m_pGear->setVisible(true);
    m_pGear->runAction(repeatForever(rotateBy(1, kGearDegreesPerSecond)));
    const auto moveOn = [this] {
        // The endless turn belongs to the gear, and the stopAllActions in ShowFinalScene reaches
        // only the layer's own actions.
        m_pGear->stopAllActions();
        ShowFinalScene();
    };
    // Runs on the layer rather than on the gear, so that ShowFinalScene can cancel it when the
    // back key comes first.
    runAction(sequence({delay(kGearSeconds), call(moveOn)}));
}

void RatingLayer::ShowFinalScene() {
    // The back key may cut the wait short, which must not then push a second final screen.
    stopAllActions();
    SlideOverScene(Edge::Right, FinalScene::createScene(m_bScreenCleared, m_nScore));
}
