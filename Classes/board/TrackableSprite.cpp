/*
 * Implements a sprite that passes each position it is given on to a list of tracker nodes. The
 * factories create an autoreleased sprite, run the matching init and give null when that init
 * fails. `setPosition` is the one path by which trackers move later on, so the physics switch goes
 * through it as well.
 */
#include "board/TrackableSprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

TrackableSprite* TrackableSprite::create() {
    return makeAutoreleased<TrackableSprite>();
}

TrackableSprite* TrackableSprite::create(std::string_view file) {
    TrackableSprite* sprite = create();
    return sprite->initWithFile(file) ? sprite : nullptr;
}

TrackableSprite* TrackableSprite::create(std::string_view file, const Rect& rect) {
    TrackableSprite* sprite = create();
    return sprite->initWithFile(file, rect) ? sprite : nullptr;
}

TrackableSprite* TrackableSprite::createWithTexture(Texture* texture) {
    TrackableSprite* sprite = create();
    return sprite->initWithTexture(texture) ? sprite : nullptr;
}

TrackableSprite* TrackableSprite::createWithTexture(Texture* texture, const Rect& rect) {
    TrackableSprite* sprite = create();
    return sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

TrackableSprite* TrackableSprite::createWithSpriteFrame(SpriteFrame* frame) {
    TrackableSprite* sprite = create();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

TrackableSprite* TrackableSprite::createWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(name);
    // A failed lookup is reported with its name and ends here, so no sprite is built from a null
    // frame.
    if (!verify(frame, fmt::format("Invalid spriteFrameName: {}", name))) return nullptr;
    return createWithSpriteFrame(frame);
}

void TrackableSprite::setPosition(Point position) {
    PhysicsSprite::setPosition(position);
    for (Node* tracker : m_vecTrackers) {
        tracker->setPosition(position);
    }
}

void TrackableSprite::SetUsePhysics(bool usePhysics) {
    // Read before the flag changes, because `followsBody` returns that flag. Setting the position
    // again afterwards writes the same place into whichever of sprite and body now counts.
    const Point position = getPosition();
    m_bUsePhysics = usePhysics;
    setPosition(position);
}

void TrackableSprite::AddTrackerNode(Node* node) {
    // Without this the node would stay where it was until the next `setPosition`.
    node->setPosition(getPosition());
    m_vecTrackers.emplace_back(node);
}

void TrackableSprite::DeleteTrackerNode(Node* node) {
    // Removes the first match, so a node added twice needs two calls. An unknown node changes
    // nothing.
    const auto tracker = std::ranges::find(m_vecTrackers, node, &RefPtr<Node>::get);
    if (tracker != m_vecTrackers.end()) m_vecTrackers.erase(tracker);
}
