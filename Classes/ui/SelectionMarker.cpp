/*
 * Keeps a current item and a list of one-way routes between items, and moves along them as keys
 * arrive. A screen adds the marker, links its items and then feeds it keys. A move animates the
 * marker and both items together, and the marker's own running action serves as the lock that
 * holds back further keys.
 */
#include "ui/SelectionMarker.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "shared/SharedConstants.h"
#include "shared/SharedFiles.h"

using namespace engine;

namespace {

constexpr int kRemoteControlledScreen = 2;
constexpr int kMarkerZOrder = 100;
constexpr float kSwell = 1.1f;
constexpr float kGlideSeconds = 0.3f;

// The factor applies to the item's original scale, not its present one, so repeated visits do not
// add up: an original scale of 0.5 swells to 0.55 each time, and factor 1 restores it.
void Resize(DefaultBubbleMenuItem& item, float factor) {
    item.runAction(scaleTo(kGlideSeconds, factor * item.Getm_fOrigscale_x(), factor * item.Getm_fOrigscale_y()));
}

}  // namespace

bool SelectionMarker::IsNeeded() {
    return SharedConstants::getInstance()->getScreenSizeType() == kRemoteControlledScreen;
}

std::optional<SelectionMarker::Direction> SelectionMarker::DirectionOf(KeyCode key) {
    if (key == KeyCode::ArrowLeft || key == KeyCode::DpadLeft) return Direction::Left;
    if (key == KeyCode::ArrowRight || key == KeyCode::DpadRight) return Direction::Right;
    if (key == KeyCode::ArrowUp || key == KeyCode::DpadUp) return Direction::Up;
    if (key == KeyCode::ArrowDown || key == KeyCode::DpadDown) return Direction::Down;
    return std::nullopt;
}

SelectionMarker* SelectionMarker::AddTo(Node& screen, DefaultBubbleMenuItem* first) {
    auto* marker = makeAutoreleased<SelectionMarker>();
    marker->initWithFile(SharedFiles::getInstance()->GetLevelsGameBGImage());
    marker->setVisible(false);
    if (first) marker->PlaceOn(first);
    screen.addChild(marker, kMarkerZOrder);
    return marker;
}

void SelectionMarker::PlaceOn(DefaultBubbleMenuItem* item) {
    m_pItem = item;
    // The position is copied without conversion, so the item's parent and the marker's parent must
    // share one coordinate space.
    setPosition(item->getPosition());
    item->setScale(kSwell * item->Getm_fOrigscale_x(), kSwell * item->Getm_fOrigscale_y());
}

void SelectionMarker::Link(DefaultBubbleMenuItem* from, Direction direction, DefaultBubbleMenuItem* to) {
    m_vecRoutes.push_back({from, direction, to});
}

void SelectionMarker::LinkRow(const std::vector<DefaultBubbleMenuItem*>& row) {
    for (std::size_t i = 1; i < row.size(); ++i) {
        Link(row[i - 1], Direction::Right, row[i]);
        Link(row[i], Direction::Left, row[i - 1]);
    }
}

void SelectionMarker::HandleKey(KeyCode key) {
    // GlideTo() changes the current item at once, so without this test a select key during the 0.3
    // seconds of a glide would press the item not yet reached.
    if (!m_pItem || getNumberOfRunningActions() > 0) return;
    if (key == KeyCode::Select) return m_pItem->activate();

    // The first matching route wins if a direction was linked twice. A key without a direction
    // gives an empty optional, which equals no route's direction.
    const auto route = std::ranges::find_if(
        m_vecRoutes, [&](const Route& each) { return each.from == m_pItem && each.direction == DirectionOf(key); });
    if (route != m_vecRoutes.end()) GlideTo(route->to);
}

void SelectionMarker::GlideTo(DefaultBubbleMenuItem* item) {
    runAction(moveTo(kGlideSeconds, item->getPosition()));
    // The old item has to be shrunk before m_pItem is overwritten with the new one.
    Resize(*m_pItem, 1);
    Resize(*item, kSwell);
    m_pItem = item;
}
