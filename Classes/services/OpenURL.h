#pragma once

#include <string>

/// Opens pages of the app store.
class OpenURL {
public:
    OpenURL() = delete;

    /// Opens the game's rating page.
    static void OpenGameURL();
    /// Opens the store at `link`.
    static void OpenMarket(const std::string& link);
};
