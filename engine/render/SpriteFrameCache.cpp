/*
 * Reads sprite sheets, each a JSON file that names a texture and its frames' rectangles, and finds
 * frames by name across them. Loading gets the texture first, since the rectangles are checked
 * against its size. A sheet is kept whole or not at all.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>

#include "engine/core/Immortal.h"
#include "engine/platform/Json.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

Rect readFrameRect(const Json& json, const Texture& texture) {
    const Rect rect(json.at(0).asFloat(), json.at(1).asFloat(), json.at(2).asFloat(), json.at(3).asFloat());
    const Rect whole = texture.getRect();
    if (!json.at(3) || !whole.contains(rect.origin) || !whole.contains({rect.right(), rect.top()})) {
        json.reportError("expected a rectangle within the texture");
    }
    return rect;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    return immortal<SpriteFrameCache>();
}

void SpriteFrameCache::addSpriteFramesWithFile(std::string_view file) {
    if (std::ranges::find(m_sheets, file, &Sheet::file) != m_sheets.end()) return;

    const Json json = Json::load(file);
    const std::string picture = json.require("texture").asString();
    // The texture stays in the texture cache even if the sheet is then rejected.
    Texture* texture = json.hasErrors() ? nullptr : TextureCache::instance().addImage(picture);
    if (!texture) return;

    Sheet sheet{std::string(file), {}};
    for (const Json& frame : json.require("frames").items()) {
        sheet.frames.emplace(frame.key(), make<SpriteFrame>(texture, readFrameRect(frame, *texture)));
    }
    // After an error nothing is recorded, so a later call reads the file again.
    if (!json.hasErrors()) m_sheets.push_back(std::move(sheet));
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view file) {
    std::erase_if(m_sheets, [file](const Sheet& sheet) { return sheet.file == file; });
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(std::string_view name) const {
    // Sheets stand in load order, so removing one can uncover a later sheet's frame of the same
    // name.
    for (const Sheet& sheet : m_sheets) {
        if (const auto entry = sheet.frames.find(name); entry != sheet.frames.end()) return entry->second;
    }
    return nullptr;
}

}  // namespace engine
