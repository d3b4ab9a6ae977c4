/*
 * Keeps parsed armature files in a map keyed by file. A lookup goes by the name inside the data
 * instead, and a file that failed to load is tried again when next added.
 */
#include "engine/render/ArmatureCache.h"

#include "engine/core/Immortal.h"

namespace engine {

ArmatureCache& ArmatureCache::instance() {
    return immortal<ArmatureCache>();
}

void ArmatureCache::addFile(std::string_view file) {
    if (m_dataByFile.contains(file)) return;
    if (auto data = ArmatureData::load(file)) m_dataByFile.emplace(file, std::move(*data));
}

const ArmatureData* ArmatureCache::find(std::string_view name) const {
    for (const auto& [file, data] : m_dataByFile) {
        if (data.name == name) return &data;
    }
    return nullptr;
}

}  // namespace engine
