#include "screens/shell/HighScoresLayer.h"

#include <algorithm>

#include "engine/core/TextLimits.h"
#include "screens/shell/FinalScene.h"
#include "screens/shell/ScreenParts.h"
#include "services/BubblesClient.h"
#include "shared/SharedFiles.h"
#include "ui/Fitting.h"
#include "ui/LoginButtons.h"
#include "ui/SceneChanges.h"
#include "ui/WebSprite.h"

using namespace engine;

namespace {

constexpr int kMaxRows = 10;
constexpr int kButtonTag = 900;
constexpr int kMenuZOrder = 1;
constexpr Rgb kInk{43, 41, 41};

/// From the top of the screen to the middle of the first row, in heights of the title.
constexpr float kFirstRowDrop = 1.5f;

// As shares of the screen's height.
constexpr float kRowHeight = 1.0f / 15;
constexpr float kRowPitch = 1.0f / 13;

// As shares of the play width.
constexpr float kButtonWidth = 1.0f / 3;
constexpr float kRowLeft = 0.03f;
constexpr float kRowWidth = 0.95f;
constexpr float kScoreRight = 0.9f;

// In row heights.
constexpr float kBadgeHeight = 1.25f;
constexpr float kPictureHeight = 0.9f;
constexpr float kRankSize = 0.5f * kBadgeHeight;
constexpr float kTextSize = 0.3f * kBadgeHeight;
constexpr float kGapBeforeScore = 0.2f;

/// A name comes from the social network, and may be any length. More than this never fits a row; what fits is shown.
constexpr TextLimits kNameLimits{.lines = 1, .lineLength = 100};
/// A long name shrinks to no less than this share of its size, below which it is hard to read, and is then cut.
constexpr float kSmallestNameScale = 0.6f;

/// From the left of a friend's picture to the name, in widths of the picture.
constexpr float kNameIndent = 1.1f;

}  // namespace

bool HighScoresLayer::init(bool screenCleared, int score) {
    m_bScreenCleared = screenCleared;
    m_nScore = score;
    setKeypadEnabled(true);
    AddBackground(*this);

    const Sprite* title = AddTitle(*this, "high_scores.png");
    m_fFirstRowY = getContentSize().height - kFirstRowDrop * GetScaledSize(*title).height;
    AddButtons();
    FitRows();
    if (SelectionMarker::IsNeeded()) AddSelectionMarker();
    FillHighScores();
    return true;
}

void HighScoresLayer::AddButtons() {
    const float width = kButtonWidth * GetPlayWidth();
    const Point centre = getContentSize().centre();

    // Neither seen nor pressed until the player is known to be logged out.
    m_pConnectButton = CreateButton("connect_btn", SharedFiles::getInstance()->GetMenuConnectToFacebookButtonImage(),
                                    width, centre, [this](MenuItem*) { connectFcebookButtonClicked(); });
    m_pConnectButton->setTag(kButtonTag);
    m_pConnectButton->setOpacity(kTransparent);
    m_pConnectButton->setEnabled(false);

    m_pInviteButton =
        CreateButton("invite_btn", "fbinvite.png", width, centre, [this](MenuItem*) { inviteFcebookButtonClicked(); });
    m_pInviteButton->setTag(kButtonTag);
    m_pInviteButton->setPositionY(GetScaledSize(*m_pInviteButton).height / 2);

    m_pMenu = Menu::create({m_pInviteButton, m_pConnectButton});
    m_pMenu->setPosition({});
    addChild(m_pMenu, kMenuZOrder);
}

/// The rows keep their size where they have room between the title and the invite button. On a screen wider than 9:16
/// the title is taller and the room shorter, so the rows close up and shrink, so that the last stands above the button.
/// On one taller than 9:16 they spread out, but grow no larger than on 9:16: their badges, pictures and scores would
/// grow with them, and leave the names less of the width.
void HighScoresLayer::FitRows() {
    constexpr float kLowestBadgeInPitches = kMaxRows - 1 + kBadgeHeight * kRowHeight / kRowPitch / 2;
    const float room = m_fFirstRowY - m_pInviteButton->getBoundingBox().top();
    m_fRowPitch = std::min(kRowPitch * getContentSize().height, room / kLowestBadgeInPitches);
    m_fRowHeight = std::min(m_fRowPitch * kRowHeight / kRowPitch, kRowHeight * GetSizingHeight());
}

void HighScoresLayer::onEnterTransitionDidFinish() {
    BubblesClient::getInstance()->fbIsLoggedIn([this](fbELoginStatus status) {
        if (status == fbELoginStatus::NotLoggedIn) ShowLoggedIn(false);
    });
}

void HighScoresLayer::onKeyPressed(KeyCode key) {
    if (m_pSelectionMarker) m_pSelectionMarker->HandleKey(key);
}

void HighScoresLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) SlideOverScene(Edge::Left, FinalScene::createScene(m_bScreenCleared, m_nScore));
}

void HighScoresLayer::connectFcebookButtonClicked() {
    SetInputEnabled(false);
    BubblesClient::getInstance()->fbLoginWrapper(kLoginPermissions, [self = WeakPtr(this)](fbEErrorCode result) {
        if (HighScoresLayer* screen = self.get()) screen->LoginAnswered(result);
    });
}

void HighScoresLayer::inviteFcebookButtonClicked() {
    BubblesClient::getInstance()->fbInviteFriends("Invite friends", "Invite friends to play with you.",
                                                  [](const fbSSendRequest&, fbEErrorCode) {});
}

void HighScoresLayer::LoginAnswered(fbEErrorCode result) {
    SetInputEnabled(true);
    if (result == fbEErrorCode::Failure) return;
    ShowLoggedIn(true);
    FillHighScores();
}

void HighScoresLayer::SetInputEnabled(bool enabled) {
    m_pMenu->setEnabled(enabled);
    setKeypadEnabled(enabled);
}

void HighScoresLayer::ShowLoggedIn(bool loggedIn) {
    FadeLoginButton(m_pConnectButton, !loggedIn);
    FadeLoginButton(m_pInviteButton, loggedIn);
    if (m_pSelectionMarker) m_pSelectionMarker->PlaceOn(loggedIn ? m_pInviteButton : m_pConnectButton);
}

void HighScoresLayer::FillHighScores() {
    BubblesClient::getInstance()->fbIsLoggedIn([self = WeakPtr(this)](fbELoginStatus status) {
        if (status != fbELoginStatus::LoggedIn) return;
        // The list may arrive while the screen is still sliding in, or after it has gone.
        BubblesClient::getInstance()->buGetFriendsHighScores([self](const auto& scores) {
            if (HighScoresLayer* screen = self.get()) screen->AddRows(scores);
        });
    });
}

void HighScoresLayer::AddRows(const std::vector<buSFriendsScoreForLevel>& scores) {
    const int count = std::min(static_cast<int>(scores.size()), kMaxRows);
    for (int i = 0; i < count; ++i) {
        AddRow(i + 1, scores[i], m_fFirstRowY - i * m_fRowPitch);
    }
}

void HighScoresLayer::AddRow(int rank, const buSFriendsScoreForLevel& entry, float y) {
    const float height = m_fRowHeight;
    const auto addText = [&](const std::string& text, float size, Point anchor, float x) {
        return AddAt(*this, CreateText(text, kRoundedFont, size * height, kInk), anchor, {x, y});
    };

    Sprite* strip = AddAt(*this, Sprite::create("ach_bgr.png"), kAnchorLeft, {GetPlayX(kRowLeft), y});
    Stretch(*strip, {kRowWidth * GetPlayWidth(), height});
    Sprite* badge = AddAt(*this, Sprite::create("star_empty.png"), kAnchorLeft, {0, y});
    FitHeight(*badge, kBadgeHeight * height);

    const float scale = ScaleForHeight(*Sprite::create(WebSprite::kPlaceholderImage), kPictureHeight * height);
    const Sprite* picture = AddAt(*this, WebSprite::createWithFriendId(entry.userId, scale, scale, nullptr),
                                  kAnchorLeft, {kBadgeHeight * height, y});

    const float nameX = picture->getPositionX() + kNameIndent * GetScaledSize(*picture).width;
    addText(std::to_string(rank), kRankSize, kAnchorCentre, GetScaledSize(*badge).width / 2);
    Label* name = addText(limitText(entry.userName, kNameLimits), kTextSize, kAnchorLeft, nameX);
    const Label* score = addText(std::to_string(entry.score), kTextSize, kAnchorRight, GetPlayX(kScoreRight));
    FitLine(*name, {score->getBoundingBox().left() - kGapBeforeScore * height - nameX, height}, kSmallestNameScale);
}
