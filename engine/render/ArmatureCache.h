#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/ArmatureData.h"

namespace engine {

/// The armature files that have been loaded. Their data lives as long as the process.
class ArmatureCache {
public:
    static ArmatureCache& instance();

    /// Loads a file, unless it is loaded already, so that armatures can be made by the name in it.
    void addFile(std::string_view file);

    /// Null when no loaded file has an armature of this name.
    const ArmatureData* find(std::string_view name) const;

private:
    std::map<std::string, ArmatureData, std::less<>> m_dataByFile;
};

}  // namespace engine
