#include "tools/drive/soak/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/Boost.h"
#include "levels/LevelCase.h"
#include "levels/LevelsFactory.h"
#include "screens/classic/GameType.h"
#include "screens/classic/SavedGame.h"
#include "screens/shell/WelcomeScreen.h"
#include "shared/StoreKeys.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/ScreenCommands.h"
#include "tools/drive/soak/Gestures.h"
#include "tools/drive/soak/Progress.h"
#include "tools/drive/soak/RecordedGame.h"

using namespace engine;

namespace {

/// The first levels are short; 10 and 25 ask for a rating, and the last has a farewell.
constexpr std::array kTellingLevels{1, 2, 3, 10, 25, LevelCase::kLevelCount};
constexpr std::array kSideScreens{"map",
                                  "SplashScene",
                                  "InstractionsLayer",
                                  "ExitLayer",
                                  "HighScoresLayer true 4200",
                                  "RatingLayer true 4200",
                                  "FinalScene false 90",
                                  "XMLScene",
                                  "ZandrilCrossPromotionScene"};
/// The longest pause after an input, in frames: each burst of inputs is frantic, hasty or calm.
constexpr std::array kPaces{2, 15, 45};
constexpr std::array kBotShots{1, 5, 60};
constexpr int kLongestBurst = 25;
/// Tries, a second apart, to get a game going or to reach the menu. A win's bonus shots need the most.
constexpr int kPatience = 60;

/// Draws nothing, but has every node run its drawing code.
class CheckingCanvas : public Canvas {
    void drawQuad(Texture* texture, Blend blend, const Quad& quad) override { drawTriangles(texture, blend, quad); }
    void drawTriangles(Texture*, Blend, std::span<const Vertex> vertices) override {
        for (const Vertex& vertex : vertices) {
            if (!std::isfinite(vertex.position.x + vertex.position.y)) throw DriveError("a node is drawn nowhere");
        }
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
};

/// The screen, and what is going on there.
std::string DescribePlace() {
    Layer* screen = RecordedGame::GetScreen();
    if (!screen) return "between screens";
    const std::string name = GetClassName(*screen);
    if (const BasePopUp* popup = FindOpenPopup(*screen)) return name + ", " + popup->GetLayoutFile();
    const auto game = PlayedGame::On(screen);
    if (!game) return name;

    const BubblesMode& rules = game->GetScreen().GetRules();
    std::string details = game->IsOver() ? ", ending" : rules.GetIfTouched() ? ", in mid-shot" : "";
    if (game->IsBombArmed()) details += ", with a bomb";
    if (!game->GetScreen().GetInGameMenu().IsHidden()) details += ", menu open";
    return name + (details.empty() && !game->TakesShots() ? ", goal or instructions" : details);
}

class Monkey {
public:
    explicit Monkey(Trial& trial) : m_trial(trial), m_game(trial), m_gestures(trial, m_game) {}

    void Run() {
        MakeUpSaves();
        m_progress = Progress::Load();
        while (m_inputs < kInputsPerMonkey) {
            GoSomewhere();
            for (int bursts = 1 + m_trial.Below(6); bursts > 0; --bursts) {
                if (m_trial.OneIn(2)) LetTheBotPlay();
                if (m_trial.OneIn(10)) OpenShop();
                MakeBurst();
            }
            m_gestures.LiftFinger();
            CheckThatGameGoesOn();
            ReturnToMenu();
            m_progress.UpdateAll();
        }
        // The window closes on whatever is going on.
        GoSomewhere();
        LetTheBotPlay();
        m_game.Finish();
        m_progress.UpdateAll();
    }

private:
    int PickLevel() {
        return m_trial.OneIn(4) ? 1 + m_trial.Below(LevelCase::kLevelCount) : m_trial.Pick(kTellingLevels);
    }

    void MakeUpSaves() {
        m_game.Do("set {} int {}", StoreKeys::kGreatestLevel, PickLevel());
        for (const int level : kTellingLevels) {
            if (m_trial.OneIn(2)) m_game.Do("set {} int {}", StoreKeys::Stars(level), 1 + m_trial.Below(3));
        }
        m_game.Do("set {} int {}", StoreKeys::kCurrGameType, 1 + m_trial.Below(static_cast<int>(GameType::Stones)));
        m_game.Do("set {} bool {}", StoreKeys::kColorBlind, m_trial.OneIn(4));
        if (m_trial.OneIn(2)) {
            m_game.Do(R"(set {} string {{"count":{}}})", StoreKeys::BoostStock(static_cast<int>(BoostTypes::Bomb)),
                      m_trial.Below(20));
        }
        // A classic game that is nearly won, or one that hangs by a thread from the top to near the bottom.
        const int rows = m_trial.OneIn(2) ? 1 : 14;
        m_game.Do("set {} bool true", StoreKeys::kGameSaved);
        for (int row = 0; row < rows; ++row) {
            for (const int column : {4, 5}) {
                m_game.Do("set {} int {}", StoreKeys::Bubble(row, column), 1 + row % std::ssize(kPlayableColors));
            }
        }
    }

    void GoSomewhere() {
        // The rating prompt would come only once.
        m_game.Do("set {} bool false", StoreKeys::kRated);
        m_game.Do("set {} bool false", StoreKeys::kIsRatingShownInCurrGame);
        const int draw = m_trial.Below(10);
        if (draw < 3) return m_game.Do("open puzzle {}", PickLevel());
        if (draw < 5) return m_game.Do("open arcade {}", PickLevel());
        if (draw < 7) return m_game.Do("open classic");
        m_game.Do("open {}", draw < 9 ? m_trial.Pick(kSideScreens) : "menu");
    }

    void MakeBurst() {
        const int pace = m_trial.Pick(kPaces);
        for (int left = 1 + m_trial.Below(kLongestBurst); left > 0 && m_inputs < kInputsPerMonkey; --left) {
            ++m_inputs;
            m_trial.Count("Where the monkey was", DescribePlace());
            m_trial.Count("The monkey's inputs", m_gestures.MakeOne());
            Wait(m_trial.Below(pace));
            m_progress.Update(LevelsFactory::getInstance()->GetCurrentLevel());
            CheckingCanvas canvas;
            Director::instance().draw(canvas);
        }
    }

    /// Also starts the game again when the monkey has quit it.
    void Wait(int frames) {
        if (Director::instance().hasEnded()) m_game.Do("restart");
        if (frames > 0) m_game.Do("wait {:.3f}", frames * Simulation::kFrameSeconds);
    }

    /// Closes what covers the board until a shot can be fired. False when the game reaches that stage of its end
    /// instead, or is left.
    bool GetTurn(bool (PlayedGame::*isTooLate)() const) {
        constexpr int kLooksPerSecond = 6;
        for (int look = 1; look <= kPatience * kLooksPerSecond; ++look) {
            const auto game = m_game.GetGame();
            if (!game || (*game.*isTooLate)()) return false;
            if (game->TakesShots()) return true;
            if (look % kLooksPerSecond == 0) Uncover(game->GetScreen());
            Wait(Simulation::kFramesPerSecond / kLooksPerSecond);
        }
        throw DriveError(fmt::format("the game has stalled: {}", DescribePlace()));
    }

    void Uncover(const PlayScreen& screen) {
        if (FindOpenPopup(screen)) return m_game.Do("back");
        const Point centre = screen.getContentSize().centre();
        m_game.Do("tap {} {}", centre.x, centre.y);
    }

    /// Stops with a shot in the air or just after the last, so that the monkey meets every stage of an ending.
    void LetTheBotPlay() {
        constexpr int kFewBubbles = 4;
        m_gestures.LiftFinger();
        for (int shots = m_trial.Pick(kBotShots); shots > 0 && GetTurn(&PlayedGame::IsOver); --shots) {
            const auto game = m_game.GetGame();
            const auto cells = GridSearch(game->GetScreen().GetBoard()).AllCells();
            const bool mayEnd = game->GetMoves() == 1 || std::ranges::count_if(cells, &Ball::IsTaken) <= kFewBubbles;
            const Point touch = game->GetTouchFor(PlanShot(*game).degrees);
            m_game.Do("tap {} {}", touch.x, touch.y);
            if (mayEnd && m_trial.OneIn(2)) return;
        }
    }

    /// As if it had a button, which a popup would cover and the end of a game would take away.
    void OpenShop() {
        const auto game = m_game.GetGame();
        if (game && game->GetLevel() && !game->IsOver() && !FindOpenPopup(game->GetScreen())) m_game.Do("shop");
    }

    void CheckThatGameGoesOn() {
        Wait(Simulation::kFramesPerSecond);
        if (!GetTurn(&PlayedGame::HasEnded)) return;
        m_game.Do("inspect");
        m_game.Do("autoplay 1");
        m_trial.Count("The monkey's checks", "the game went on");
    }

    /// By the back key alone, but on the screens that want an answer.
    void ReturnToMenu() {
        for (int tries = 0; tries < kPatience; ++tries) {
            Wait(Simulation::kFramesPerSecond);
            const std::string place = DescribePlace();
            if (place == "WelcomeScreen") return m_trial.Count("The monkey's checks", "the menu was reached");
            if (place == "XMLScene") {
                m_game.Do("press skip_btn");
            } else if (place == "ExitLayer") {
                m_game.Do("press no_btn");
            } else if (place.ends_with("exit_game_popup.json") && Simulation::findShown("yes_btn")) {
                m_game.Do("press yes_btn");
            } else {
                m_game.Do("back");
            }
        }
        throw DriveError(fmt::format("the menu cannot be reached from {}", DescribePlace()));
    }

    Trial& m_trial;
    RecordedGame m_game;
    Gestures m_gestures;
    Progress m_progress;
    int m_inputs = 0;
};

}  // namespace

void RunMonkey(Trial& trial) {
    Monkey(trial).Run();
}
