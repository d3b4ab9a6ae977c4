// The trail of the level map: its measures, its pages and their buttons.

#include <fmt/core.h>

#include <algorithm>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "levels/LevelsFactory.h"
#include "screens/shell/LevelsMapLayer.h"
#include "services/AdmobHelper.h"
#include "shared/StoreKeys.h"
#include "ui/Fitting.h"

using namespace engine;

namespace {

constexpr const char* kTrailImage = "map_trail.png";
constexpr const char* kLockedFrame = "locked.png";
constexpr const char* kDigitsImage = "level_btn_numbers.png";
constexpr Size kDigitSize{60, 88};

// As shares of the screen's width.
constexpr float kPageWidth = 0.85f;
constexpr float kButtonWidth = 0.1f;
constexpr float kMaxButtonScale = 2;

/// In pixels of the trail picture, from its top left.
constexpr std::array<Point, LevelsMapLayer::kLevelsPerPage> kSpots{
    Point{234, 1471}, {460, 1413}, {738, 1370}, {885, 1184}, {774, 1011}, {544, 941}, {302, 906},
    {182, 741},       {340, 597},  {566, 529},  {746, 438},  {686, 260},  {476, 202}, {242, 145}};
// Has to match the height of the trail picture, since it turns distances from the top into heights
// from the foot: the first spot, 1471 down, stands 129 up.
constexpr float kTrailImageHeight = 1600;

constexpr int kButtonDesigns = 12;
constexpr int kLevelsPerDesign = 20;
constexpr std::uint8_t kLockedOpacity = 70;

struct StarPlace {
    /// From the centre of the button.
    Point offset;
    float scale;
    float rotation;
    // Falls from the first star to the last, so that where two overlap the one earned earlier lies
    // on top.
    int zOrder;
};

/// In the order in which they are earned.
constexpr StarPlace kStarPlaces[] = {{{-75, 70}, 0.9f, -30, 3}, {{0, 90}, 0.95f, 0, 2}, {{75, 70}, 0.9f, 30, 1}};

/// The stored count may be any number, from a damaged or edited save.
void AddStars(Node& button, int earned) {
    // Counts from 1 as the places are passed. With 2 earned, the first two stars are full and the
    // third is empty. Zero or less, such as the -1 used for a level with no record, leaves all
    // three empty, and more than 3 fills them all.
    int rank = 0;
    for (const StarPlace& place : kStarPlaces) {
        Sprite* star = Sprite::create(++rank <= earned ? "star_btn_full.png" : "star_btn_empty.png");
        star->setPosition(button.getContentSize().centre() + place.offset);
        star->setScale(place.scale);
        star->setRotation(place.rotation);
        button.addChild(star, place.zOrder);
    }
}

/// All the open levels of a page share the design of its first.
std::string GetOpenFrameName(int page) {
    // Worked out from left to right in whole numbers. Pages 0 and 1 give 0 / 20 and 14 / 20, both
    // 0, and so share fenick1.png. Page 3 gives 42 / 20 = 2 and fenick3.png, and page 18 gives 252
    // / 20 = 12, which wraps round to fenick1.png.
    return fmt::format("fenick{}.png", page * LevelsMapLayer::kLevelsPerPage / kLevelsPerDesign % kButtonDesigns + 1);
}

}  // namespace

void LevelsMapLayer::MeasurePage() {
    const float screenWidth = getContentSize().width;
    m_pLockSprite = Sprite::createWithSpriteFrameName(kLockedFrame);
    // The lock stands for every level button, so that open and locked ones get the same scale. The
    // cap keeps small art from being enlarged more than twice on wide screens.
    m_fButtonScale = std::min(ScaleForWidth(*m_pLockSprite, kButtonWidth * screenWidth), kMaxButtonScale);

    m_pTrailSprite = Sprite::create(kTrailImage);
    // The page takes its height from the fitted picture, and IntialPositions reads the picture's
    // scale, so the fitting has to come first.
    FitWidth(*m_pTrailSprite, kPageWidth * screenWidth);
    m_fPageWidth = m_pTrailSprite->getBoundingBox().size.width;
    m_fPageHeight = m_pTrailSprite->getBoundingBox().size.height;
    IntialPositions();
}

void LevelsMapLayer::IntialPositions() {
    const float trailScale = m_pTrailSprite->getScale();
    // Turns the picture's downward y into a height above the foot and brings both coordinates to
    // screen size. At a scale of 0.5 the spot (234, 1471) becomes (117, 64.5).
    std::ranges::transform(kSpots, m_oTrailPositions.begin(),
                           [=](Point spot) { return Point(spot.x, kTrailImageHeight - spot.y) * trailScale; });
}

float LevelsMapLayer::GetHeightAfter(int level) const {
    // Levels count from 1 and spots from 0, so the level number used as an index already points at
    // the next place. Level 14 gives page 1 and spot 0, the first place of the second page.
    const int page = level / kLevelsPerPage;
    return page * m_fPageHeight + m_oTrailPositions[level % kLevelsPerPage].y;
}

void LevelsMapLayer::CreateTable() {
    const float bannerHeight = AdmobHelper::getBannerHeight();
    // The table ends above the banner, so that the ad does not cover the foot of the trail.
    const Size view(getContentSize().width, getContentSize().height - bannerHeight);
    m_pTableView = TableView::create(*this, view);
    m_pTableView->setPositionY(bannerHeight);

    // Offsets are zero at the foot of the trail and fall as the view climbs. This one puts the
    // player's place halfway up the view.
    const float centred = view.height / 2 - GetHeightAfter(m_nGreatestLevel);
    const float atTheEnd = view.height - GetHeightAfter(LevelsFactory::GetTotalLevelsNum());
    // Keeps the view from climbing past the end of the trail or sinking below its foot. In a view
    // 1000 high, a place at 700 gives -200, and one at 300 would give 200 and is held at 0. If the
    // end lies at 5000, nothing goes below -4000.
    m_pTableView->setContentOffset({0, std::min(std::max(centred, atTheEnd), 0.0f)});
    addChild(m_pTableView);
}

int LevelsMapLayer::getCellCount() const {
    // Rounds up, so that a part-filled last page gets a cell: 14 levels need one and 15 need two.
    return (LevelsFactory::GetTotalLevelsNum() + kLevelsPerPage - 1) / kLevelsPerPage;
}

Size LevelsMapLayer::getCellSize() const {
    return {getContentSize().width, m_fPageHeight};
}

RefPtr<Node> LevelsMapLayer::makeCell(TableView& table, int index) {
    RefPtr<Node> cell = table.dequeueCell();
    if (!cell) cell = make<Node>();
    // A reused cell still holds the trail and buttons of the page it showed before.
    cell->removeAllChildren();
    // Centres the page across the cell. The picture and the menu both start from this corner, so
    // that the trail positions fall on the spots of the picture.
    const Point corner((getContentSize().width - m_fPageWidth) / 2, 0);

    Sprite* trail = Sprite::create(kTrailImage);
    Stretch(*trail, {m_fPageWidth, m_fPageHeight});
    trail->setAnchorPoint(kAnchorLowerLeft);
    trail->setPosition(corner);
    cell->addChild(trail);

    Menu* menu = Menu::create();
    menu->setPosition(corner);
    for (int spot = 0; spot < kLevelsPerPage; ++spot) {
        // The second page, index 1, begins with level 15.
        const int level = index * kLevelsPerPage + spot + 1;
        // The last page may have fewer levels than spots, and its remaining spots stay bare.
        if (level > LevelsFactory::GetTotalLevelsNum()) break;
        DefaultBubbleMenuItem* button = CreateLevelButton(level, index);
        button->setPosition(m_oTrailPositions[spot]);
        menu->addChild(button);
    }
    cell->addChild(menu);
    return cell;
}

DefaultBubbleMenuItem* LevelsMapLayer::CreateLevelButton(int level, int page) {
    // The greatest level is itself open: it is the one to be played next.
    const bool isOpen = level <= m_nGreatestLevel;
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(isOpen ? GetOpenFrameName(page) : kLockedFrame);
    auto* button = DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
        frame, frame, m_fButtonScale, m_fButtonScale, [this](MenuItem* sender) { LevelClicked(sender); },
        {kDigitsImage, kDigitsImage, std::to_string(level), kDigitSize}, kWhite);
    button->StopDancing();
    // LevelClicked reads the level back from this tag.
    button->setTag(level);
    button->setName(fmt::format("level_{}", level));
    if (isOpen) {
        AddStars(*button, KeyValueStore::instance().getInt(StoreKeys::Stars(level), -1));
    } else {
        button->setEnabled(false);
        button->setOpacity(kLockedOpacity);
    }
    return button;
}
