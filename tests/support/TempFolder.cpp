/*
 * Makes a folder with a unique name in the system's temporary directory, writes and reads files in
 * it byte for byte, and deletes it all at the end.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "quillet-test-XXXXXX";
    // mkdtemp replaces the six X in place, so the string must be writable and holds the real path
    // only after the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code a failed removal is ignored, where an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string TempFolder::read(const std::filesystem::path& name) const {
    std::ostringstream bytes;
    // A missing file reads as an empty string, just as an empty one does.
    bytes << std::ifstream(m_path / name, std::ios::binary).rdbuf();
    return bytes.str();
}
