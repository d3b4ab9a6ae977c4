#pragma once

#include "ui/BasePopUp.h"

/// Asks the player to rate the game, between some wins and their results. It shows at most once in a run.
class RatingPrompt {
public:
    /// The layout has these under several names. A screen that wants no close button leaves its name empty.
    struct Buttons {
        std::string_view rate;
        std::string_view later;
        std::string_view close;
    };

    /// `goOn` runs as the prompt leaves, whatever the player has chosen. A player who has answered for good gets no
    /// popup built.
    RatingPrompt(engine::Node& screen, const Buttons& buttons, BasePopUp::Callback goOn);

    /// Opens the prompt if a win of this level calls for it.
    bool ShowIfDue(int level);

    /// Lights the stars up to the one that was touched.
    void userChooseStars(engine::Widget* sender, engine::TouchEventType type);

private:
    static constexpr int kFirstStarTag = 10001;
    static constexpr int kLastStarTag = 10005;

    void CreateRating(engine::Node& screen, const Buttons& buttons);
    void ShowRating() { m_oRatingPopup->Open(); }
    void SelectedRating();
    void NoThankYouClicked();
    void Laterclicked();

    BasePopUp::Callback m_fnGoOn;
    /// The tag of the chosen star. Only a full row leads to the store.
    int m_nRatingStars = kLastStarTag;
    /// Null once it has closed.
    engine::RefPtr<BasePopUp> m_oRatingPopup;
};
