#pragma once

#include <array>
#include <vector>

#include "engine/render/Armature.h"
#include "engine/render/Sprite.h"
#include "ui/BasePopUp.h"
#include "ui/LevelRecords.h"

/// The popup at the end of a puzzle or arcade level: the verdict, the score, three stars and the ways on.
class ResultsPopup {
public:
    struct Handlers {
        /// The back key has closed the popup.
        BasePopUp::Callback dismissed;
        BasePopUp::Callback replay;
        BasePopUp::Callback next;
        BasePopUp::Callback share;
        BasePopUp::Callback map;
    };

    /// The armature "Starforui" and the frame "star_ui.png" must be loaded.
    ResultsPopup(engine::Node& screen, Handlers handlers);

    BasePopUp* GetPopup() const { return m_oPopup; }

    /// Fills the popup and opens it, with its stars dark.
    void Open(bool won, int score);
    /// Until the popup next opens.
    void DisableNextButton();
    /// The steps of a sequence that lights the stars one after another.
    std::vector<engine::ActionPtr> LightStars(EarnedStars stars) const;

    /// Puts a hidden bomb, a child of the popup, at the place and size from which it flies.
    void RestBomb(engine::Node& bomb) const;
    /// A step that sends that bomb into the chest.
    engine::ActionPtr FlyBombToChest(engine::Node& bomb) const;

private:
    struct Star {
        engine::RefPtr<engine::Armature> armature;
        engine::RefPtr<engine::Sprite> sprite;
    };

    Star CreateStar(std::string_view placeName);
    /// A point in shares of the way from the popup's centre to the screen's edges.
    engine::Point FromCentre(engine::Point share) const;

    engine::RefPtr<BasePopUp> m_oPopup;
    // Each is null if the layout lacks it.
    engine::RefPtr<engine::Widget> m_oLostText;
    engine::RefPtr<engine::Widget> m_oWonText;
    engine::RefPtr<engine::TextWidget> m_oResultScoreLabel;
    engine::RefPtr<engine::Widget> m_oBragButton;
    engine::RefPtr<engine::Widget> m_oNextButton;
    /// Left, centre and right.
    std::array<Star, 3> m_oStars;
};
