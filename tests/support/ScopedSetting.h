#pragma once

#include <cstdlib>
#include <string>

/// Sets an environment variable for as long as it lives.
class ScopedSetting {
public:
    ScopedSetting(const char* name, const std::string& value) : m_name(name) { setenv(name, value.c_str(), 1); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;
    ~ScopedSetting() { unsetenv(m_name); }

private:
    const char* m_name;
};
