#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

/// The frames of the sprite sheets that have been loaded, by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Loads a sheet, unless it is loaded already. Where two sheets have a frame of one name, the earlier holds.
    void addSpriteFramesWithFile(std::string_view file);
    /// Forgets a sheet, if it is loaded. Sprites that show its frames go on showing them.
    void removeSpriteFramesFromFile(std::string_view file);

    /// Null, and no log line, when no loaded sheet has the frame.
    SpriteFrame* getSpriteFrame(std::string_view name) const;

private:
    struct Sheet {
        std::string file;
        std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames;
    };

    std::vector<Sheet> m_sheets;
};

}  // namespace engine
