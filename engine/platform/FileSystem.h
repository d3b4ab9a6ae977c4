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

    /// For a caller that only probes: a missing file is no error here.
    bool exists(std::string_view name) const { return search(name).has_value(); }

    /// Where the asset is, for libraries that open files themselves; nothing, with an error in the log, when it is
    /// missing.
    std::optional<std::filesystem::path> locate(std::string_view name) const;

    /// The asset's bytes; nothing, with an error in the log, when it is missing or cannot be read.
    std::optional<std::string> read(std::string_view name) const;

private:
    std::optional<std::filesystem::path> search(std::string_view name) const;

    std::filesystem::path m_root;
    std::vector<std::string> m_searchOrder;
};

}  // namespace engine
