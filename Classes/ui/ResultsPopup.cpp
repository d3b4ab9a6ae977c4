/*
 * Shows the result of a game in a popup and supplies the animations that follow a win. The
 * constructor finds the widgets, connects the buttons and puts a star into each holder. Open()
 * resets all of this for a win or a loss before the popup appears. LightStars() and
 * FlyBombToChest() only return actions, so nothing moves until the caller runs them, and the stars
 * have to be lit after Open(), which shrinks them to nothing.
 */
#include "ui/ResultsPopup.h"

#include "engine/action/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "shared/SharedFiles.h"
#include "shared/Sounds.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr int kArmatureZOrder = 100;
constexpr int kStarZOrder = 105;
constexpr float kLitStarScale = 0.5f;
constexpr float kStarFadeSeconds = 0.2f;
constexpr float kStarGrowSeconds = 0.1f;
/// The pause before each star.
constexpr std::array kStarDelays{0.4f, 0.23f, 0.33f};

// In shares of the way from the popup's centre to the screen's edges.
constexpr Point kBombRest{0.48f, 0.44f};
constexpr Point kChest{-0.6f, -0.44f};
/// In screen widths.
constexpr float kBombWidth = 0.09f;
/// In bomb heights.
constexpr float kBombLeap = 1.85f;
constexpr float kLeapSeconds = 0.27f;
constexpr float kFlightSeconds = 0.45f;
/// From the start of the flight.
constexpr float kSecondsToBurst = 0.5f;
constexpr int kFlowerParticles = 5;
constexpr float kFlowerSeconds = 2;
constexpr int kFlowerZOrder = 200;

// A widget that the layout lacks is passed over. The others are disabled as well as hidden, so the
// two states stay together.
void Offer(Widget* widget, bool offered) {
    if (!widget) return;
    widget->setVisible(offered);
    widget->setEnabled(offered);
}

void PlayStarSound() {
    PlayEffect(SharedFiles::getInstance()->GetStarSound());
}

void StarAnimationEventCallback(Armature* /*armature*/, MovementEventType type, const std::string& /*movement*/) {
    if (type == MovementEventType::Complete) PlayStarSound();
}

void LightStar(Node& star) {
    // Both actions start together: the star has its full size after 0.1 seconds and its full
    // opacity after 0.2.
    star.runAction(spawn({fadeIn(kStarFadeSeconds), scaleTo(kStarGrowSeconds, kLitStarScale)}));
    PlayStarSound();
}

void BurstIntoFlower(Node& bomb) {
    ParticleSystem* flower = ParticleSystem::create(ParticleSettings::flower(kFlowerParticles));
    flower->settings().duration = kFlowerSeconds;
    flower->setAutoRemoveOnFinish(true);
    flower->setPosition(bomb.getPosition());
    // The flower is added to the bomb's parent, because the bomb is hidden right afterwards and
    // would hide its own children with it.
    bomb.getParent()->addChild(flower, kFlowerZOrder);
}

}  // namespace

// Members are initialised in the order of their declaration, so m_oPopup has to be declared before
// the members that are looked up in it, and before the stars, whose CreateStar() uses it.
ResultsPopup::ResultsPopup(Node& screen, Handlers handlers)
    : m_oPopup(BasePopUp::CreateCentral(&screen, "arcade_popup.json", "", std::move(handlers.dismissed), nullptr,
                                        /*attachToParent=*/true, /*destroyOnClose=*/false,
                                        /*animateCloseButton=*/false)),
      m_oLostText(m_oPopup->Find("lost_txt")),
      m_oWonText(m_oPopup->Find("won_txt")),
      m_oResultScoreLabel(m_oPopup->Find<TextWidget>("yore_score_won_txt_front")),
      m_oBragButton(m_oPopup->OnClick("brag_btn", std::move(handlers.share))),
      m_oNextButton(m_oPopup->OnClick("next_btn", std::move(handlers.next))),
      m_oStars{CreateStar("star_Left"), CreateStar("star_Center"), CreateStar("star_Right")} {
    m_oPopup->Oversize();
    m_oPopup->OnClick("replay_btn", std::move(handlers.replay));
    m_oPopup->OnClick("map_btn", std::move(handlers.map));
}

ResultsPopup::Star ResultsPopup::CreateStar(std::string_view placeName) {
    const Star star{Armature::create("Starforui"), Sprite::createWithSpriteFrameName("star_ui.png")};
    star.armature->setMovementCallback(StarAnimationEventCallback);
    star.sprite->setVisible(false);
    // Without a holder the star is still made, but it is attached to nothing and so is not drawn.
    if (Widget* holder = m_oPopup->Find(placeName)) {
        const Size size = holder->getContentSize();
        FitWidth(*star.armature, size.width);
        star.armature->setPosition(size.centre());
        star.sprite->setPosition(size.centre());
        holder->addChild(star.armature, kArmatureZOrder);
        holder->addChild(star.sprite, kStarZOrder);
    }
    return star;
}

void ResultsPopup::Open(bool won, int score) {
    if (m_oResultScoreLabel) m_oResultScoreLabel->setString(std::to_string(score));
    for (Widget* widget : {m_oWonText, m_oBragButton, m_oNextButton}) {
        Offer(widget, won);
    }
    Offer(m_oLostText, !won);

    for (const Star& star : m_oStars) {
        // An action left from an earlier opening could otherwise go on scaling or fading the star
        // after this reset.
        star.sprite->stopAllActions();
        star.sprite->setScale(0);
        star.sprite->setVisible(won);
        star.armature->setVisible(won);
        if (!won) continue;
        star.armature->play("StarsGuiAnimation");
        // Frames count from zero, so a count of 30 pauses at frame 29.
        star.armature->pauseAtFrame(star.armature->getMovementCount() - 1);
    }
    m_oPopup->Open();
}

void ResultsPopup::DisableNextButton() {
    if (m_oNextButton) m_oNextButton->setEnabled(false);
}

std::vector<ActionPtr> ResultsPopup::LightStars(EarnedStars stars) const {
    const std::array earned{true, stars.second, stars.third};
    std::vector<ActionPtr> steps;
    for (size_t index = 0; index < earned.size(); ++index) {
        // A star that was not earned drops its delay too. All three light at 0.4, 0.63 and 0.96
        // seconds; with only the third test passed, the left one lights at 0.4 and the right one
        // at 0.73.
        if (!earned[index]) continue;
        steps.push_back(delay(kStarDelays[index]));
        steps.push_back(call([star = m_oStars[index].sprite] { LightStar(*star); }));
    }
    return steps;
}

void ResultsPopup::RestBomb(Node& bomb) const {
    bomb.setVisible(false);
    bomb.setPosition(FromCentre(kBombRest));
    FitWidth(bomb, kBombWidth * m_oPopup->getContentSize().width);
}

ActionPtr ResultsPopup::FlyBombToChest(Node& bomb) const {
    // The action keeps the bomb alive through a RefPtr but holds this popup as a plain pointer, so
    // the popup has to outlive the flight. Sizes and positions are read when the action runs.
    return call([this, bomb = RefPtr<Node>(&bomb)] {
        bomb->setVisible(true);
        bomb->setOpacity(kOpaque);
        // The leap takes 0.27 seconds. The flight takes 0.45, but the delay beside it stretches
        // that step to 0.5, so the flower opens at 0.77. It has to come before RestBomb(), which
        // moves the bomb away from the chest.
        bomb->runAction(sequence(
            {moveBy(kLeapSeconds, {0, kBombLeap * bomb->getBoundingBox().size.height}),
             spawn({ease(easing::exponentialOut, moveTo(kFlightSeconds, FromCentre(kChest))), delay(kSecondsToBurst)}),
             callWithNode(BurstIntoFlower), callWithNode([this](Node& node) { RestBomb(node); })}));
        PlayEffect(SharedFiles::getInstance()->GetBallApearSound());
    });
}

Point ResultsPopup::FromCentre(Point share) const {
    // The result is an offset from the centre, so it fits a node whose parent has its origin
    // there. With a popup of 640 by 960, the chest's share of -0.6 and -0.44 gives -192 and
    // -211.2.
    const Point half = m_oPopup->getContentSize().centre();
    return {share.x * half.x, share.y * half.y};
}
