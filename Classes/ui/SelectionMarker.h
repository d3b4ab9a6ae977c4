#pragma once

#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "ui/DefaultBubbleMenuItem.h"

/// The focus of a remote control among a screen's buttons. The marker itself is invisible: the button that it sits on
/// shows by being a little larger.
class SelectionMarker : public engine::Sprite {
public:
    enum class Direction { Left, Right, Up, Down };

    /// Whether the screen is of the class that is worked with direction keys. No device reports it at present.
    static bool IsNeeded();
    /// Nothing for a key that is no direction key.
    static std::optional<Direction> DirectionOf(engine::KeyCode key);

    /// Adds a marker to the screen, on `first` unless that is null.
    static SelectionMarker* AddTo(engine::Node& screen, DefaultBubbleMenuItem* first);

    void PlaceOn(DefaultBubbleMenuItem* item);
    /// Lets the keys of that direction move the marker from one item to the other.
    void Link(DefaultBubbleMenuItem* from, Direction direction, DefaultBubbleMenuItem* to);
    /// Links each item with its neighbours to the left and to the right.
    void LinkRow(const std::vector<DefaultBubbleMenuItem*>& row);

    /// Follows a link, or presses the item for the select key. Keys do nothing while the marker is between two items.
    void HandleKey(engine::KeyCode key);

private:
    struct Route {
        engine::RefPtr<DefaultBubbleMenuItem> from;
        Direction direction;
        engine::RefPtr<DefaultBubbleMenuItem> to;
    };

    void GlideTo(DefaultBubbleMenuItem* item);

    engine::RefPtr<DefaultBubbleMenuItem> m_pItem;
    std::vector<Route> m_vecRoutes;
};
