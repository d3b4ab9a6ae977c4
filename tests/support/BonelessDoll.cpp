/*
 * Writes two armature files without bones to a temporary folder and loads them into the shared
 * ArmatureCache, so that code which plays these movements can run without art. The file system's
 * root belongs to the whole process, so it points to the folder for the two loads only.
 */
#include "tests/support/BonelessDoll.h"

#include "engine/platform/FileSystem.h"
#include "engine/render/ArmatureCache.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr std::string_view kBonelessDoll = R"({
    "name": "treasure_babybubble", "size": [100, 100], "bones": [],
    "movements": {
        "idle": {"duration": 1, "loop": true, "tracks": {}},
        "cry": {"duration": 1, "loop": false, "tracks": {}},
        "fly": {"duration": 1, "loop": false, "tracks": {}}
    }
})";

constexpr std::string_view kBonelessFlyingDoll = R"({
    "name": "treasurebaby_fly", "size": [100, 100], "bones": [],
    "movements": {"Animation2_noparticle": {"duration": 1, "loop": true, "tracks": {}}}
})";

}  // namespace

void LoadBonelessDoll() {
    const TempFolder assets;
    assets.write("doll.ExportJson", kBonelessDoll);
    assets.write("flying_doll.ExportJson", kBonelessFlyingDoll);
    FileSystem::instance().setRoot(assets.path());
    ArmatureCache::instance().addFile("doll.ExportJson");
    ArmatureCache::instance().addFile("flying_doll.ExportJson");
    // Back to the root that EngineTest sets: the folder is deleted on return, and later lookups of
    // baked assets would fail there.
    FileSystem::instance().setRoot(QUILLET_BUILD_DIR);
}
