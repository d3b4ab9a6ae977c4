/*
 * Builds a bubble from a sprite, its overlays and an optional Box2D body, and routes changes of
 * colour and identity through the attached board so that its counts stay right. The state lives in
 * one record; the pictures are looked up from its colours by name and change only when a refresh
 * is asked for. Another ball's state is taken over either through the setters, which report to the
 * board, or in one assignment, which does not.
 */
#include "board/Ball.h"

#include <algorithm>
#include <array>

#include "board/BoardProtocol.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "shared/SharedConstants.h"

using namespace engine;

namespace {

struct ColorArt {
    BallColor color;
    std::string_view frameStem;
    Rgb tint;
};

constexpr std::array<ColorArt, 8> kColorArt{{
    {BallColor::DarkBlue, "darkblue", {0, 70, 255}},
    {BallColor::Pink, "pink", {183, 0, 255}},
    {BallColor::LightBlue, "lightblue", {0, 221, 255}},
    {BallColor::Yellow, "yellow", {255, 211, 0}},
    {BallColor::Green, "green", {0, 215, 60}},
    {BallColor::Red, "red", {255, 0, 31}},
    {BallColor::Stone, "dark", {170, 168, 138}},
    {BallColor::Diamond, "diamond", {198, 198, 198}},
}};
constexpr ColorArt kEmptyArt{BallColor::None, "none", {220, 220, 220}};
constexpr std::string_view kEmptyFrame = "none.png";
constexpr int kHalfSpriteTag = 100;

constexpr float kLinearDamping = 0.1f;
constexpr float kGravityScale = 0.12f;
constexpr float kFriction = 0.5f;
constexpr float kRestitution = 2;
constexpr float kDensity = 0.1f;
// The two share no bit, so balls fall through each other.
constexpr uint16 kCollisionCategory = 0x0001;
constexpr uint16 kCollisionMask = 0x0010;

constexpr float kRecoilSeconds = 0.2f;
constexpr float kRecoilsPerWidth = 9;

const ColorArt& ArtOf(BallColor color) {
    const auto art = std::ranges::find(kColorArt, color, &ColorArt::color);
    return art == kColorArt.end() ? kEmptyArt : *art;
}

Sprite* AddOverlay(Node& parent) {
    Sprite* overlay = Sprite::createWithSpriteFrameName(kEmptyFrame);
    overlay->setPosition(parent.getContentSize().centre());
    parent.addChild(overlay);
    return overlay;
}

void ShowPictureOf(Sprite& sprite, const Sprite& source) {
    sprite.setSpriteFrame(make<SpriteFrame>(source.getTexture(), source.getTextureRect()));
}

}  // namespace

Ball::Ball(PhysicsWorld* world, float x, float y, float width, float height, BallColor color, int column, int row)
    : m_oState{.color = color},
      m_oCell{row, column},
      m_ptPosition(x, y),
      m_oWorld(world),
      m_oSprite(TrackableSprite::create()) {
    Init(width, height);
}

void Ball::Init(float width, float height) {
    m_oSprite->initWithSpriteFrameName(kEmptyFrame);
    if (m_oWorld) CreateBody(m_ptPosition, width);
    CreateOverlays();

    const Size frame = m_oSprite->getContentSize();
    m_oSprite->setScale(width / frame.width, height / frame.height);
    m_oSprite->setPosition(m_ptPosition);
    m_fOriginalScale = m_oSprite->getScaleX();
}

Ball::~Ball() {
    if (!m_oBody) return;
    // The sprite may stay in the scene for a while yet.
    m_oSprite->SetUsePhysics(false);
    // The sprite must let go of the body before Box2D frees it, or it would keep a dangling
    // pointer.
    m_oSprite->setBody(nullptr);
    m_oWorld->GetBox2D().DestroyBody(m_oBody);
}

void Ball::CreateBody(Point position, float width) {
    const float pointsPerMetre = SharedConstants::getInstance()->GetPTRatio();

    // The type stays at Box2D's default, static, so damping and gravity have no effect until the
    // body is made dynamic.
    b2BodyDef body;
    body.position.Set(position.x / pointsPerMetre, position.y / pointsPerMetre);
    body.linearDamping = kLinearDamping;
    body.gravityScale = kGravityScale;
    m_oBody = m_oWorld->GetBox2D().CreateBody(&body);

    // CreateFixture copies the shape, so a local one will do. With 32 points to the metre, a width
    // of 64 gives a radius of 1 metre.
    b2CircleShape circle;
    circle.m_radius = width / 2 / pointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    fixture.density = kDensity;
    fixture.filter.categoryBits = kCollisionCategory;
    fixture.filter.maskBits = kCollisionMask;
    m_oBody->CreateFixture(&fixture);

    m_oSprite->setBody(m_oBody);
    m_oSprite->setPointsPerMetre(pointsPerMetre);
    m_oSprite->setIgnoreBodyRotation(true);
}

void Ball::CreateOverlays() {
    m_oSpriteHalf = AddOverlay(*m_oSprite);
    m_oSpriteHalf->setTag(kHalfSpriteTag);
    m_oWrapperSprite = AddOverlay(*m_oSprite);
    m_oWrapperSprite->setVisible(false);
    m_oWrapperSpriteHalf = AddOverlay(*m_oWrapperSprite);
}

int Ball::GenerateUID() {
    return m_gnCounter++;
}

SpriteFrame* Ball::GetAnimationAtlas(BallColor color, std::string_view suffix) {
    const ColorArt& art = ArtOf(color);
    // Tests the colour of the art, not the one asked for: Green with "_half" gives green_half.png,
    // while Multicolor has no entry, falls back to the empty art and gives none.png without a
    // suffix.
    const bool hasVariants = art.color != BallColor::None && art.color != BallColor::Diamond;
    const std::string name = std::string(art.frameStem).append(hasVariants ? suffix : "").append(".png");
    return SpriteFrameCache::instance().getSpriteFrame(name);
}

Rgb Ball::GetColor(BallColor color) {
    return ArtOf(color).tint;
}

void Ball::SetBoard(BoardProtocol* board) {
    if (board == m_oBoard) return;
    if (board) {
        JoinBoard(*board);
    } else {
        LeaveBoard(*m_oBoard);
    }
    m_oBoard = board;
}

// Both colours are counted, None included: a plain red ball adds one to Red and one to None.
void Ball::JoinBoard(BoardProtocol& board) {
    board.AddColor(GetColor());
    board.AddColor(GetSecondaryColor());
    board.updateUIDForBall(this);
    if (GetIsBomb()) board.AddBomb(this);
    if (GetIceLevel() > 0) board.AddIce(this);
    if (GetSpreadingType() != 0) board.AddSpreading(this);
}

// Undoes the counts of JoinBoard, so the colours must still be those that were counted; the
// board's UID entry stays.
void Ball::LeaveBoard(BoardProtocol& board) {
    board.DeleteColor(GetColor());
    board.DeleteColor(GetSecondaryColor());
    if (GetIsBomb()) board.DeleteBomb(this);
    if (GetIceLevel() > 0) board.DeleteIce(this);
    if (GetSpreadingType() != 0) board.DeleteSpreading(this);
}

void Ball::SetUID(int uid) {
    m_nUID = uid;
    if (m_oBoard) m_oBoard->updateUIDForBall(this);
}

void Ball::SetColor(BallColor color) {
    Recolor(m_oState.color, color);
}

void Ball::SetSecondaryColor(BallColor color) {
    Recolor(m_oState.secondaryColor, color);
}

// `slot` is one of the two colours in the state, and its old value must be uncounted before it is
// overwritten. From Red to Green, Red loses one and Green gains one; setting the same colour again
// leaves its count as it was.
void Ball::Recolor(BallColor& slot, BallColor color) {
    if (m_oBoard) {
        m_oBoard->DeleteColor(slot);
        m_oBoard->AddColor(color);
    }
    slot = color;
}

void Ball::updateSprite() {
    m_oSprite->setSpriteFrame(GetAnimationAtlas(GetColor()));
    m_oSpriteHalf->setSpriteFrame(GetAnimationAtlas(GetSecondaryColor(), "_half"));
}

void Ball::copyVisualFrom(const Ball* source, bool withSprites) {
    SetUID(source->GetUID());
    SetColor(source->GetColor());
    SetSecondaryColor(source->GetSecondaryColor());
    SetIsBomb(source->GetIsBomb());
    SetIceLevel(source->GetIceLevel());
    SetIsSlime(source->GetIsSlime());
    SetSpreadingType(source->GetSpreadingType());
    if (IsAvatar(source->GetColor())) SetAvatarFrameName(source->GetAvatarFrameName());
    if (withSprites) ShowLookOf(*source);
}

void Ball::copyVisualOnlyFrom(const Ball* source) {
    // Writing the whole record bypasses the setters, so ice, bomb and spreading values arrive here
    // even though their setters in this class do nothing.
    m_oState = {.color = source->GetColor(),
                .secondaryColor = source->GetSecondaryColor(),
                .iceLevel = source->GetIceLevel(),
                .isBomb = source->GetIsBomb(),
                .isSlime = source->GetIsSlime(),
                .spreadingType = source->GetSpreadingType()};
    ShowLookOf(*source);
}

// Relies on the state having been copied already, as updateSprite reads this ball's colours, not
// the source's.
void Ball::ShowLookOf(const Ball& source) {
    if (source.IsTaken()) {
        updateSprite();
        return;
    }
    // A boost ball has no colour to go by, only the picture that it was given.
    ShowPictureOf(*m_oSprite, *source.m_oSprite);
    ShowPictureOf(*m_oSpriteHalf, *source.m_oSpriteHalf);
}

void Ball::setNone() {
    // The fresh UID cuts the cell off from followers and ropes, which are filed under the old one.
    SetUID(GenerateUID());
    SetColor(BallColor::None);
    SetSecondaryColor(BallColor::None);
    SetIceLevel(0);
    SetIsBomb(false);
    SetIsSlime(false);
    SetSpreadingType(0);
    updateSprite();
    m_oWrapperSprite->setSpriteFrame(GetAnimationAtlas(BallColor::None, "_wrap"));
}

// The end value is absolute, so a second run before the first ends still aims at the resting
// scale. From rest at 0.5, a factor of 1.2 starts at 0.6.
void Ball::runScaleAnimation(float factor, float duration) {
    m_oSprite->setScale(static_cast<float>(m_fOriginalScale * factor));
    m_oSprite->runAction(scaleTo(duration, static_cast<float>(m_fOriginalScale)));
}

void Ball::runRecoilAnimation(Point from) {
    const Point away = m_oSprite->getPosition() - from;
    // A zero vector has no direction to normalise, so a recoil from the ball's own position goes
    // to the right.
    const Point direction = away == Point() ? Point(1, 0) : away.normalised();
    const Point nudge = direction * (m_oSprite->getBoundingBox().size.width / kRecoilsPerWidth);
    // The two moves are relative and cancel out after 0.4 seconds; stopped midway, the sprite
    // would stay displaced.
    m_oSprite->runAction(sequence({moveBy(kRecoilSeconds, nudge), moveBy(kRecoilSeconds, -nudge)}), kRecoilActionTag);
}
