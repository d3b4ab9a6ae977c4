#include "services/HostSettings.h"

#include <cstdlib>

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UrlOn(const char* hostSetting, std::string_view path) {
    std::string host = Setting(hostSetting);
    if (host.ends_with('/')) host.pop_back();
    return host.empty() ? host : host.append(path);
}

}  // namespace

std::string HostSettings::GraphUrl(std::string_view path) {
    return UrlOn("QUILLET_GRAPH_HOST", path);
}

std::string HostSettings::ShareImageUrl(std::string_view path) {
    return UrlOn("QUILLET_SHARE_HOST", path);
}

std::string HostSettings::WebUrl(std::string_view path) {
    return UrlOn("QUILLET_WEB_HOST", path);
}

std::string HostSettings::LegacyPath(std::string_view path) {
    return Setting("QUILLET_LEGACY_ROOT").append(path);
}
