#pragma once

#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"

/// The update check: it reads the maker's document on the newest version of the game.
class XMLHandler : public engine::Object {
public:
    static XMLHandler* getInstance();

    /// Pushes the update screen once the document has arrived, if it names a later version. Any failure ends the check
    /// in silence.
    void CheckVersion();

private:
    void callback(const engine::HttpResponse& response);
};
