#include "screens/shell/XMLScene.h"

#include <algorithm>

#include "engine/core/TextLimits.h"
#include "engine/scene/Director.h"
#include "screens/shell/ScreenParts.h"
#include "services/OpenURL.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

// As shares of the screen.
constexpr float kMessageSize = 0.0375f;
constexpr float kMessageY = 0.75f;
constexpr float kMessageWidth = 0.92f;
/// What a message may shrink to for its width, or for marks stacked past its lines, below which it is hard to read: its
/// lines are broken no wider than the screen's room at this scale.
constexpr float kSmallestScale = 0.6f;

/// The message comes from outside, and may be any length: it is wrapped, and cut after as many lines as can be read.
constexpr TextLimits kMessageLimits{.lines = 10, .lineLength = 40};

/// From the middle of the message down to the middle of the buttons.
constexpr float kLinesToButtons = 2;
/// Between a long message and the buttons under it.
constexpr float kClearanceInLines = 0.25f;
/// Between a long message and the top of the screen, which a phone's status bar or notch may cover.
constexpr float kTopMarginInLines = 1.5f;

}  // namespace

bool XMLScene::init() {
    AddVeiledBackground(*this);

    const Size screen = Director::instance().getWinSize();
    m_pMessageLabel = AddAt(*this, CreateText(" ", kRoundedFont, kMessageSize * GetSizingHeight(), kWhite),
                            kAnchorCentre, {screen.width / 2, kMessageY * screen.height});
    m_pMessageLabel->setName("message");

    const float y = m_pMessageLabel->getPositionY() - kLinesToButtons * GetScaledSize(*m_pMessageLabel).height;
    m_pUpdateButton = CreateButton("update_btn", "update.png", GetAnswerButtonWidth(), {GetPlayX(1.0f / 3), y},
                                   [this](MenuItem*) { yesButtonClicked(); });
    m_pSkipButton = CreateButton("skip_btn", "skip.png", GetAnswerButtonWidth(), {GetPlayX(2.0f / 3), y},
                                 [this](MenuItem*) { noButtonClicked(); });
    m_pButtonsMenu = AddAt(*this, Menu::create({m_pUpdateButton, m_pSkipButton}), kAnchorLowerLeft, {});

    if (SelectionMarker::IsNeeded()) AddSelectionMarker();
    return true;
}

void XMLScene::initSceneData(const std::string& link, const std::string& text) {
    m_oLink = link;
    const float widestLine = kMessageWidth * getContentSize().width / kSmallestScale;
    m_pMessageLabel->setString(limitText(text, kMessageLimits, m_pMessageLabel->fitsWithin(widestLine)));
    FitMessage();
}

/// The message comes from outside, and may have any number of lines. It keeps its place when it has room there; a
/// longer one rises, so that it stays above the buttons, and one too long for the room over them shrinks, as one too
/// wide for the screen does (its lines were broken to fit at the smallest scale). The buttons are square, to be easy
/// to touch, but show a pill less than half as high: the room reaches down to the pill. Marks stacked high above its
/// first line or below its last reach past its lines: they stay in the room too, where it shrinks to its smallest scale
/// for them, or else are cut off at the room's edges, so that none is drawn at the top edge nor over the buttons.
void XMLScene::FitMessage() {
    const float line = kMessageSize * GetSizingHeight();
    const float floor =
        std::max(GetShownBox(*m_pUpdateButton).top(), GetShownBox(*m_pSkipButton).top()) + kClearanceInLines * line;
    const float ceiling = getContentSize().height - kTopMarginInLines * line;
    const Size room{kMessageWidth * getContentSize().width, ceiling - floor};
    Label& message = *m_pMessageLabel;
    const float inked = message.getContentSize().height + message.getInkAbove() + message.getInkBelow();
    const float heightScale =
        std::min(ScaleForHeight(message, room.height), std::max(room.height / inked, kSmallestScale));
    message.setScale(std::min({1.0f, heightScale, ScaleForWidth(message, room.width)}));

    const float scale = message.getScale();
    const float halfHeight = GetScaledSize(message).height / 2;
    const float above = message.getInkAbove() * scale, below = message.getInkBelow() * scale;
    const float place = kMessageY * getContentSize().height;
    // Its lines stay in the room, and its marks with them wherever there is room for them.
    const float lowest = floor + halfHeight + below, highest = ceiling - halfHeight - above;
    const float y = std::clamp(lowest <= highest ? std::clamp(place, lowest, highest) : (lowest + highest) / 2,
                               floor + halfHeight, ceiling - halfHeight);
    message.setPositionY(y);
    message.setInkMargins((ceiling - y - halfHeight) / scale, (y - halfHeight - floor) / scale);
}

void XMLScene::AddSelectionMarker() {
    m_pSelectionMarker = SelectionMarker::AddTo(*this, m_pUpdateButton);
    m_pSelectionMarker->LinkRow({m_pUpdateButton, m_pSkipButton});
}

void XMLScene::onKeyPressed(KeyCode key) {
    if (m_pSelectionMarker) m_pSelectionMarker->HandleKey(key);
}

void XMLScene::yesButtonClicked() {
    OpenURL::OpenMarket(m_oLink);
}

void XMLScene::noButtonClicked() {
    Director::instance().popScene();
}
