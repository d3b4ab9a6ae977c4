#include "desktop/DesktopJava.h"

#include <fmt/core.h>

#include <string_view>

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

constexpr const char* kOfferName = "An offer on the desktop";

/// The Java side's record of an offer.
class OfferRecord : public JavaObject {
public:
    OfferRecord(DesktopJava::OfferPictures pictures, int number)
        : m_pictures(std::move(pictures)), m_keyStart(fmt::format("desktop offer {} ", number)) {}

    std::string getString(const char* field) const override {
        const std::string_view name = field;
        if (name == "promoName") return kOfferName;
        if (name == "ad" || name == "button") return m_keyStart + field;
        return "";
    }
    bool getBool(const char*) const override { return false; }
    std::optional<std::string> getBytes(const char* field) const override {
        const std::string_view name = field;
        if (name == "ad_image_arr") return m_pictures.full;
        if (name == "button_image_arr") return m_pictures.button;
        return std::nullopt;
    }

private:
    DesktopJava::OfferPictures m_pictures;
    /// A new offer's pictures are not taken for those of an earlier one, which the game keeps by their keys.
    std::string m_keyStart;
};

}  // namespace

JavaAnswer DesktopJava::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    if (&method == &java::analytics::kTrackScreen) log("Screen: {}", std::get<std::string>(arguments.at(0)));
    if (m_offer) {
        if (JavaAnswer answer = AnswerForOffer(method)) return answer;
    }
    for (const Button& button : kButtons) {
        if (&button.method == &method) ShowNotice(button.notice);
    }
    // The game takes a method that cannot be found for 0, false, no offer or failure, which is the truth here.
    return std::nullopt;
}

void DesktopJava::SetOffer(OfferPictures pictures) {
    m_offer = std::make_shared<OfferRecord>(std::move(pictures), ++m_offersGiven);
}

JavaAnswer DesktopJava::AnswerForOffer(const JavaMethod& method) const {
    if (&method == &java::promotion::kHasAdForUnit) return true;
    if (&method == &java::promotion::kAdForUnit || &method == &java::promotion::kGameResumed) {
        return JavaValue(m_offer);
    }
    return std::nullopt;
}
