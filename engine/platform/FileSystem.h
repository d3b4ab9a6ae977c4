#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds and reads the game's assets by name: in each folder of the search order under the root, then in the root.
class FileSystem {
public:
    static FileSystem& instance();

    void setRoot(std::filesystem::path root) { m_root = std::move(root); }
    void setResolutionSearchOrder(std::vector<std::string> folders) { m_searchOrder = std::move(folders); }

    /// A missing file is an error in the log, unless this is switched off by a caller that only probes.
    void setMissingFileNotices(bool enabled) { m_missingFileNotices = enabled; }
    bool getMissingFileNotices() const { return m_missingFileNotices; }

    /// Never gives a notice.
    bool exists(std::string_view name) const { return search(name).has_value(); }

    /// Where the asset is, for libraries that open files themselves; nothing, with a notice, when it is missing.
    std::optional<std::filesystem::path> locate(std::string_view name) const;

    /// The asset's bytes; nothing, with a notice, when it is missing or cannot be read.
    std::optional<std::string> read(std::string_view name) const;

private:
    std::optional<std::filesystem::path> search(std::string_view name) const;

    std::filesystem::path m_root;
    std::vector<std::string> m_searchOrder;
    bool m_missingFileNotices = true;
};

}  // namespace engine
