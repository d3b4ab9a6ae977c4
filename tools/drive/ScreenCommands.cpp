/*
 * Registers three driver commands and carries them out: one goes to a screen by name, one opens a
 * level's bombs shop, one describes the running screen as a line of JSON. A name is looked up in a
 * single table, whose entry builds the scene from the words that follow, so a builder takes its
 * arguments in the order they are typed. Each command waits for the scene before it uses or
 * replaces what is running, and reports bad input or an unsuitable screen by throwing DriveError.
 */
#include "tools/drive/ScreenCommands.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "levels/LevelsFactory.h"
#include "screens/arcade/ArcadeLevelLayer.h"
#include "screens/classic/LevelLayer.h"
#include "screens/puzzle/PuzzleLevelLayer.h"
#include "screens/shell/ExitLayer.h"
#include "screens/shell/FinalScene.h"
#include "screens/shell/HighScoresLayer.h"
#include "screens/shell/InstractionsLayer.h"
#include "screens/shell/LevelsMapLayer.h"
#include "screens/shell/RatingLayer.h"
#include "screens/shell/SplashScene.h"
#include "screens/shell/WelcomeScreen.h"
#include "screens/shell/XMLHandler.h"
#include "screens/shell/XMLScene.h"
#include "screens/shell/ZandrilCrossPromotionScene.h"
#include "shared/SharedFiles.h"
#include "tools/drive/Driver.h"
#include "tools/drive/PlayedGame.h"

using namespace engine;

namespace {

/// A screen that `open` can go to.
struct Destination {
    // Matched whole and by case. It views a string literal, so nothing has to own the text.
    std::string_view name;
    /// Takes the arguments that follow the name. Null for a destination that leads to a screen later, if at all.
    Scene* (*createScene)(Arguments& arguments);
};

template <class Screen>
Scene* CreatePlain(Arguments& /*arguments*/) {
    return Screen::createScene();
}

/// Any level can be opened, locked or not.
template <class Screen>
Scene* CreateAtLevel(Arguments& arguments) {
    const int level = arguments.TakeInt();
    // Levels count from 1, so the total is itself a level: with 50 levels, 0 and 51 are refused. A
    // refusal comes before the factory is touched, and so leaves its current level as it was.
    if (level < 1 || level > LevelsFactory::GetTotalLevelsNum())
        throw DriveError(fmt::format("there is no level {}", level));
    // createScene() takes no level, so the choice has to reach the factory before the screen is
    // made.
    LevelsFactory::getInstance()->SetCurrentLevel(level);
    return Screen::createScene();
}

/// Offers come from the Java side, so one of the game's own pictures stands in for one.
Scene* CreateSampleOffer(Arguments& /*arguments*/) {
    SPromotionalAd ad;
    ad.adSprite = Sprite::create("main_arcade_btn.png");
    return ZandrilCrossPromotionScene::createScene(
        ECPSceneMode::TitleImage, Sprite::create(SharedFiles::getInstance()->GetMainBackgroundImage()),
        Sprite::create(ZandrilCrossPromotionScene::kCloseImage), ad, ZandrilCrossPromotionScene::kTitleImage,
        ZandrilCrossPromotionScene::kTitleColor, WelcomeScreen::createScene());
}

/// The name may be followed by a game's result: whether the screen was cleared, and the score.
template <class Screen>
Scene* CreateWithResult(Arguments& arguments) {
    if (arguments.IsEmpty()) return Screen::createScene(false, 0);
    // Taken in a statement of its own: C++ does not fix the order in which a call's arguments are
    // evaluated, so two takes inside one call could read the score first. Once this word is given,
    // the score must follow.
    const bool screenCleared = arguments.TakeBool();
    return Screen::createScene(screenCleared, arguments.TakeInt());
}

// createScene() takes no text, so the message is put in afterwards, through the screen that the
// scene holds.
Scene* CreateSampleUpdate(Arguments& /*arguments*/) {
    Scene* scene = XMLScene::createScene();
    scene->getScreen<XMLScene>()->initSceneData("", "A new version is out,\nwith more levels to play.\nUpdate now?\n");
    return scene;
}

/// As the game would start it, which it does not: the update screen comes when the document names a newer version.
Scene* StartUpdateCheck(Arguments& /*arguments*/) {
    XMLHandler::getInstance()->CheckVersion();
    // Null tells Open() to leave the running scene in place.
    return nullptr;
}

// Searched from the top, and listed in this order when a name is unknown. The short names of
// puzzle and arcade take a level number; their class names take none and leave the factory's
// current level alone.
const std::vector<Destination> kDestinations{
    {"menu", CreatePlain<WelcomeScreen>},
    {"map", CreatePlain<LevelsMapLayer>},
    {"classic", CreatePlain<LevelLayer>},
    {"puzzle", CreateAtLevel<PuzzleLevelLayer>},
    {"arcade", CreateAtLevel<ArcadeLevelLayer>},
    {"SplashScene", CreatePlain<SplashScene>},
    {"WelcomeScreen", CreatePlain<WelcomeScreen>},
    {"LevelsMapLayer", CreatePlain<LevelsMapLayer>},
    {"PuzzleLevelLayer", CreatePlain<PuzzleLevelLayer>},
    {"LevelLayer", CreatePlain<LevelLayer>},
    {"ArcadeLevelLayer", CreatePlain<ArcadeLevelLayer>},
    {"ZandrilCrossPromotionScene", CreateSampleOffer},
    {"InstractionsLayer", CreatePlain<InstractionsLayer>},
    {"ExitLayer", CreatePlain<ExitLayer>},
    {"HighScoresLayer", CreateWithResult<HighScoresLayer>},
    {"RatingLayer", CreateWithResult<RatingLayer>},
    {"FinalScene", CreateWithResult<FinalScene>},
    {"XMLScene", CreateSampleUpdate},
    {"UpdateCheck", StartUpdateCheck},
};

// The name is checked before any wait, so a misspelt one changes nothing. The builder runs only
// after the first wait, and if it throws, for a level out of range say, the running scene is not
// replaced.
void Open(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.TakeWord();
    const auto destination = std::ranges::find(kDestinations, name, &Destination::name);
    if (destination == kDestinations.end()) {
        std::string known;
        // Each name brings its own leading space, which is why the message has none after its last
        // colon.
        for (const Destination& each : kDestinations) {
            known += fmt::format(" {}", each.name);
        }
        throw DriveError(fmt::format("there is no screen '{}'. The screens are:{}", name, known));
    }
    driver.WaitForScene();
    if (Scene* scene = destination->createScene(arguments)) Director::instance().replaceScene(scene);
    // Waits again so that the next command meets the new screen and not the one it replaced.
    driver.WaitForScene();
}

/// The layout of the topmost open popup, as a JSON value.
std::string DescribePopup(const Layer& screen) {
    const BasePopUp* popup = FindOpenPopup(screen);
    return popup ? fmt::format("\"{}\"", popup->GetLayoutFile()) : "null";
}

// Gives a bare JSON value, 7 or null, so the caller must not put quotes around it.
std::string DescribeNumber(std::optional<int> number) {
    return number ? std::to_string(*number) : "null";
}

/// A string of colour codes for each row.
std::string DescribeBoard(const BallGrid& grid) {
    // One hexadecimal digit for a ball keeps a character's place in the string equal to the ball's
    // place in its row, as long as codes stay below 16. Rows of codes 1, 10 and of 3 give
    // ["1a","3"].
    std::string rows;
    for (const BallRow& row : grid) {
        rows += rows.empty() ? "\"" : ",\"";
        for (const Ball* ball : row) {
            rows += fmt::format("{:x}", ToCode(ball->GetColor()));
        }
        rows += '"';
    }
    return "[" + rows + "]";
}

// Gives the members without their braces, for State() to join to its own. The two single balls
// have decimal codes, unlike the board: code 10 is 10 here and "a" there.
std::string DescribeGame(const PlayedGame& game) {
    PlayScreen& screen = game.GetScreen();
    return fmt::format(R"("level":{},"score":{},"moves":{},"ball":{},"next":{},"board":{})",
                       DescribeNumber(game.GetLevel()), screen.GetRules().GetScore(), DescribeNumber(game.GetMoves()),
                       ToCode(screen.GetMyBall()->GetColor()), ToCode(screen.GetNextBall()->GetColor()),
                       DescribeBoard(screen.GetBoard().GetBubbles()));
}

void State(Driver& driver) {
    driver.WaitForScene();
    Layer* screen = Director::instance().getRunningScreen();
    // Has to come before the lines below, which dereference the screen.
    if (!screen) throw DriveError("no screen is showing");

    std::string fields = fmt::format(R"("screen":"{}","popup":{})", GetClassName(*screen), DescribePopup(*screen));
    // The game's members are added only on a screen where a game is played; elsewhere the answer
    // ends after "popup".
    if (const auto game = PlayedGame::On(screen)) fields += "," + DescribeGame(*game);
    driver.Answer("{" + fields + "}");
}

void Shop(Driver& driver) {
    driver.WaitForScene();
    const auto game = PlayedGame::On(Director::instance().getRunningScreen());
    // The shop is tried only when there is a game, and a game that cannot open one gives the same
    // error.
    if (!game || !game->OpenBombsShop()) throw DriveError("this screen has no bombs shop");
}

}  // namespace

// typeid on a reference gives the class of the object itself, not Node. The demangled text is
// allocated with malloc(), hence std::free, and is copied into the result before it is released.
std::string GetClassName(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

// Goes from the last child to the first, so the topmost comes first, and passes over popups that
// are closed. Only direct children of the screen are looked at.
const BasePopUp* FindOpenPopup(const Node& screen) {
    for (const Node* child : screen.getChildren() | std::views::reverse) {
        const auto* popup = dynamic_cast<const BasePopUp*>(child);
        if (popup && popup->IsOpen()) return popup;
    }
    return nullptr;
}

// The handlers hold the driver by reference, so it must stay in place for as long as they can be
// run.
void AddScreenCommands(Driver& driver) {
    driver.AddCommand({"open", "menu|map|classic|puzzle N|arcade N|CLASS|UpdateCheck",
                       [&driver](Arguments& arguments) { Open(driver, arguments); }});
    driver.AddCommand({"shop", "", [&driver](Arguments&) { Shop(driver); }});
    driver.AddCommand({"state", "", [&driver](Arguments&) { State(driver); }});
}
