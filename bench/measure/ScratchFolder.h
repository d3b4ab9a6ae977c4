#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A temporary folder, which goes with all that is in it when this object dies.
class ScratchFolder {
public:
    ScratchFolder() {
        if (!mkdtemp(m_path.data())) throw std::runtime_error(m_path + " cannot be made");
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }

    std::filesystem::path GetPath() const { return m_path; }

private:
    std::string m_path = std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX";
};
