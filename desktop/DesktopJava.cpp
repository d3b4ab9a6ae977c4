#include "desktop/DesktopJava.h"

#include "desktop/Notice.h"
#include "engine/core/Log.h"
#include "services/JavaMethods.h"

using namespace engine;

namespace {

/// A call that only a player's press leads to.
struct Button {
    const JavaMethod& method;
    const char* notice;
};

constexpr Button kButtons[] = {
    {java::social::kLogin, "Connecting is not available\non the desktop"},
    {java::social::kShareText, "Sharing is not available\non the desktop"},
    {java::social::kShareStory, "Sharing is not available\non the desktop"},
    {java::social::kSendRequest, "Invitations are not available\non the desktop"},
    {java::activity::kRateUs, "Rating is not available\non the desktop"},
    {java::activity::kMoreGames, "More games are not available\non the desktop"},
    {java::activity::kShowLeaderBoard, "Leaderboards are not available\non the desktop"},
    {java::activity::kShowAchievements, "Achievements are not available\non the desktop"},
    {java::activity::kOpenMarket, "The store is not available\non the desktop"},
};

}  // namespace

JavaAnswer DesktopJava::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    if (&method == &java::analytics::kTrackScreen) log("Screen: {}", std::get<std::string>(arguments.at(0)));
    for (const Button& button : kButtons) {
        if (&button.method == &method) ShowNotice(button.notice);
    }
    // The game takes a method that cannot be found for 0, false, no offer or failure, which is the truth here.
    return std::nullopt;
}
