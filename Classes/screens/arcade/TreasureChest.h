#pragma once

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

/// The chest that the player's bombs are kept in, and the label that says how many there are. The two are siblings, so
/// that the number is drawn at the size at which it shows.
struct TreasureChest {
    /// Adds both to `parent`, for the caller to place.
    TreasureChest(engine::Node& parent, int zOrder, float width);

    engine::Size GetSize() const { return picture->getBoundingBox().size; }

    engine::RefPtr<engine::Sprite> picture;
    engine::RefPtr<engine::Label> count;
};
