/*
 * Turns a score and one of two fixed listings into a message, a picture address and an object
 * type, and passes them to the social client. Both public functions go through Share() and differ
 * in their listing and in whether the level may be left out.
 */
#include "ui/ScoreSharing.h"

#include <fmt/format.h>

#include "services/BubblesClient.h"
#include "services/HostSettings.h"

namespace {

/// How a mode of the game is known on the social network.
struct Listing {
    const char* title;
    const char* picture;
    const char* appNamespace;
    const char* objectType;
};

constexpr Listing kPuzzle{"Dravenly", "quillet_iconpng.png", "zurorodozirizo", "score"};
constexpr Listing kClassic{"Palomet", "palomet_share.png", "palomets", "scores.score"};

void Share(const Listing& listing, int score, std::optional<int> level) {
    const std::string where = level ? fmt::format(" in level {}", *level) : "";
    BubblesClient::getInstance()->fbShare(
        fmt::format("I scored {} points{} Playing {}!", score, where, listing.title),
        fmt::format("Can you do better? Play {} Now!", listing.title),
        HostSettings::ShareImageUrl(fmt::format("/brenmor/share_images/{}", listing.picture)),
        {.appNamespace = listing.appNamespace, .action = "share", .objectType = listing.objectType});
}

}  // namespace

void SharePuzzleScore(int score, int level) {
    Share(kPuzzle, score, level);
}

void ShareClassicScore(int score, std::optional<int> level) {
    Share(kClassic, score, level);
}
