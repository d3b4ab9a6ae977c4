#pragma once

#include "ui/BasePopUp.h"

/// Asks the player to rate the game, between some wins and their results. It shows at most once in a run.
class RatingPrompt {
public:
    /// `goOn` runs as the prompt leaves, whatever the player has chosen. A player who has answered for good gets no
    /// popup built.
    RatingPrompt(engine::Node& screen, BasePopUp::Callback goOn);

    /// Opens the prompt if a win of this level calls for it.
    bool ShowIfDue(int level);

    /// Lights the stars up to the one that was touched. The layout has no stars to choose from at present.
    void userChooseStars(engine::Widget* sender, engine::TouchEventType type);

private:
    void CreateRating(engine::Node& screen);
    void SelectedRating();
    void NoThankYouClicked();

    BasePopUp::Callback m_fnGoOn;
    /// Null once it has closed.
    engine::RefPtr<BasePopUp> m_oRatingPopup;
};
