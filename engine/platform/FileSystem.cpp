/*
 * Turns asset names into paths and file contents. Every lookup goes through one search, in which
 * the first folder that has the file wins and the root comes last. Probing stays silent, while
 * locating and reading log what is missing.
 */
#include "engine/platform/FileSystem.h"

#include <fstream>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

namespace engine {
namespace {

bool isFile(const std::filesystem::path& path) {
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

FileSystem& FileSystem::instance() {
    return immortal<FileSystem>();
}

std::optional<std::filesystem::path> FileSystem::search(std::string_view name) const {
    for (const std::string& folder : m_searchOrder) {
        if (auto path = m_root / folder / name; isFile(path)) return path;
    }
    if (auto path = m_root / name; isFile(path)) return path;
    return std::nullopt;
}

std::optional<std::filesystem::path> FileSystem::locate(std::string_view name) const {
    auto path = search(name);
    if (!path) logError("{}: no such file under {}", escapeForLog(name), escapeForLog(m_root.string()));
    return path;
}

std::optional<std::string> FileSystem::read(std::string_view name) const {
    const auto path = locate(name);
    if (!path) return std::nullopt;

    // Opened at its end, so that the position is the size. If opening failed, the seek and the
    // read fail too and the error is logged; an empty file reads as an empty string.
    std::ifstream file(*path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? static_cast<std::size_t>(file.tellg()) : 0, '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) {
        logError("{}: cannot be read", escapeForLog(path->string()));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
