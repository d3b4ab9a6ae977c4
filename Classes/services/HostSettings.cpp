/*
 * Builds addresses and file paths from environment variables, which are read afresh at each call.
 * UrlOn joins a host and a path, or gives an empty string for an unset host. GraphUrl lets that
 * empty string through without a warning, and checks the scheme of anything else.
 */
#include "services/HostSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UrlOn(const char* hostSetting, std::string_view path) {
    std::string host = Setting(hostSetting);
    // A host set with a trailing slash would otherwise give a double slash before the path.
    if (host.ends_with('/')) host.pop_back();
    return host.empty() ? host : host.append(path);
}

bool IsSecure(std::string_view url) {
    constexpr std::string_view kSecureScheme = "https://";
    // Schemes ignore case, so one in capitals passes too; substr stops at the end of a shorter
    // address.
    std::string scheme(url.substr(0, kSecureScheme.size()));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == kSecureScheme;
}

}  // namespace

std::string HostSettings::GraphUrl(std::string_view path) {
    constexpr const char* kGraphHost = "QUILLET_GRAPH_HOST";
    const std::string url = UrlOn(kGraphHost, path);
    if (url.empty() || IsSecure(url)) return url;
    engine::logWarning("{} is refused: the Graph API, which is sent the access token, is reached over https alone",
                       kGraphHost);
    return "";
}

std::string HostSettings::ShareImageUrl(std::string_view path) {
    return UrlOn("QUILLET_SHARE_HOST", path);
}

std::string HostSettings::WebUrl(std::string_view path) {
    return UrlOn("QUILLET_WEB_HOST", path);
}

// With no root set, the path comes back unchanged.
std::string HostSettings::LegacyPath(std::string_view path) {
    return Setting("QUILLET_LEGACY_ROOT").append(path);
}
