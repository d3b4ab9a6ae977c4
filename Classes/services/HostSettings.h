#pragma once

#include <string>
#include <string_view>

/// Where the outside world is, as set in the environment. No host is built in: while one is not set, every address on
/// it is empty, and a request for an empty address fails with nothing sent. A host is given as its scheme and name,
/// such as "https://example.org"; a `path` starts with a slash.
class HostSettings {
public:
    HostSettings() = delete;

    /// An address on QUILLET_GRAPH_HOST, the social network's Graph API; empty, with a warning, for a host that is not
    /// reached over https.
    static std::string GraphUrl(std::string_view path);
    /// An address on QUILLET_SHARE_HOST, the static file host of the pictures that go with a shared score.
    static std::string ShareImageUrl(std::string_view path);
    /// An address on QUILLET_WEB_HOST, the maker's web site, which also serves the update document.
    static std::string WebUrl(std::string_view path = "/");

    /// A file of the earlier game. QUILLET_LEGACY_ROOT, when set, is the folder that stands for the device's root.
    static std::string LegacyPath(std::string_view path);
};
