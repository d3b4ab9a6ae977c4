#pragma once

#include <string_view>
#include <vector>

#include "engine/render/PhysicsSprite.h"

/// The main sprite of a ball. It can be switched between its own position and that of its physics body, and it takes
/// other nodes along wherever it is placed.
class TrackableSprite : public engine::PhysicsSprite {
public:
    // These give null when the picture cannot be had.
    static TrackableSprite* create();
    static TrackableSprite* create(std::string_view file);
    static TrackableSprite* create(std::string_view file, const engine::Rect& rect);
    static TrackableSprite* createWithTexture(engine::Texture* texture);
    static TrackableSprite* createWithTexture(engine::Texture* texture, const engine::Rect& rect);
    static TrackableSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static TrackableSprite* createWithSpriteFrameName(std::string_view name);

    void setPosition(engine::Point position) override;

    bool GetUsePhysics() const { return m_bUsePhysics; }
    /// The sprite keeps its place across the switch.
    void SetUsePhysics(bool usePhysics);

    /// The node is given every position that the sprite is given, so their parents should share their coordinates.
    /// It does not follow what the physics world does to the body.
    void AddTrackerNode(engine::Node* node);
    void DeleteTrackerNode(engine::Node* node);

protected:
    bool followsBody() const override { return m_bUsePhysics; }

private:
    bool m_bUsePhysics = false;
    std::vector<engine::RefPtr<engine::Node>> m_vecTrackers;
};
