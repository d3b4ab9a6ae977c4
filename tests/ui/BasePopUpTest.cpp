/*
 * Opens and closes popups built from a real layout, on a screen that counts the input reaching it,
 * and checks their callbacks, places, input blocking and ownership. Note makes callbacks that
 * append a name to m_events, so one list shows which ran, how often and in what order. The fixture
 * creates a central popup but does not open it, and some tests replace it with another kind.
 * Animations advance only with the frames a test runs, so the seconds between two steps decide
 * which stage is checked.
 */
#include "ui/BasePopUp.h"

#include "engine/scene/InputDispatcher.h"
#include "shared/SharedMembers.h"
#include "tests/support/EngineTest.h"
#include "ui/ButtonSounds.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr const char* kLayout = "exit_quit_game.json";
constexpr Point kCentre{360, 640};

/// Counts the input that gets past the popup.
class Screen : public Layer {
public:
    Screen() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    TouchClaim onTouchBegan(Point /*location*/) override {
        ++touches;
        return TouchClaim::Ignore;
    }
    bool onScroll(Point /*location*/, float /*notches*/) override {
        ++touches;
        return false;
    }
    void onKeyReleased(KeyCode /*key*/) override { ++keys; }

    int touches = 0;
    int keys = 0;
};

class BasePopUpTest : public EngineTest {
protected:
    void SetUp() override {
        m_screen = show(makeAutoreleased<Screen>());
        m_popup = BasePopUp::CreateCentral(m_screen, kLayout, "x_btn", Note("preset"), nullptr, true, false, false);
    }

    // The event is kept as a bare pointer until the callback runs, so pass a literal or something
    // that lives as long.
    BasePopUp::Callback Note(const char* event) {
        return [this, event] { m_events.push_back(event); };
    }
    void OpenFully() {
        m_popup->Open();
        runSeconds(1);
    }
    // The dim is the screen's first child and stays there after a close with opacity 0, so it can
    // be asked in either state.
    int DimOpacity() const { return m_screen->getChildren().front()->getOpacity(); }

    Screen* m_screen = nullptr;
    // A closed popup has no parent, so this reference is what keeps it alive until it opens again.
    RefPtr<BasePopUp> m_popup;
    std::vector<std::string> m_events;
};

TEST_F(BasePopUpTest, OpensAndClosesInOrderAndCanOpenAgain) {
    m_popup->Open(Note("opened"));
    // A second Open or Close is dropped together with its callback, so neither "opened twice" nor
    // "closed twice" may turn up in the list.
    m_popup->Open(Note("opened twice"));
    runSeconds(0.5);
    EXPECT_EQ(m_popup->getScale(), 1);
    EXPECT_EQ(DimOpacity(), 100);
    EXPECT_NEAR(m_popup->GetPopupSize().width, 0.8 * 720, 0.01);

    // The first callback runs at the start of the close and the second at its end: after 0.2 s
    // only "leaving" is there and the popup still counts as open, after 0.4 s "gone" has followed.
    m_popup->CloseWithEndCallback(Note("leaving"), Note("gone"));
    m_popup->Close(Note("closed twice"));
    runSeconds(0.2);
    EXPECT_THAT(m_events, ElementsAre("opened", "leaving"));
    EXPECT_TRUE(m_popup->IsOpen());
    runSeconds(0.2);
    EXPECT_THAT(m_events, ElementsAre("opened", "leaving", "gone"));
    EXPECT_FALSE(m_popup->IsOpen());
    EXPECT_EQ(m_popup->getParent(), nullptr);
    EXPECT_EQ(DimOpacity(), 0);

    // The close took the popup off the screen, so the press can find its button only if opening
    // puts it back.
    OpenFully();
    ASSERT_TRUE(press("x_btn"));
    EXPECT_EQ(m_events.back(), "preset");
}

TEST_F(BasePopUpTest, KeepsTouchesAndTheBackKeyFromItsScreenWhileOpen) {
    OpenFully();
    // The point lies outside the popup, which is 0.8 x 720 = 576 wide and so begins at x = 72.
    // Blocking touches on the popup's own area alone would not pass.
    tap({5, 5});
    InputDispatcher::instance().scroll({5, 5}, 1);
    // The back key acts as the close button here: it runs the preset callback and starts the
    // close.
    pressKey(KeyCode::Back);
    EXPECT_THAT(m_events, ElementsAre("preset"));
    EXPECT_EQ(m_screen->touches + m_screen->keys, 0);

    // The keys come back as the close starts, the touches when it has ended.
    pressKey(KeyCode::Back);
    tap({5, 5});
    EXPECT_EQ(m_screen->keys, 1);
    EXPECT_EQ(m_screen->touches, 0);
    runSeconds(0.5);
    tap({5, 5});
    EXPECT_EQ(m_screen->touches, 1);
}

TEST_F(BasePopUpTest, AClosingPopupIgnoresItsButtons) {
    m_popup->OnClick("yes_btn", Note("yes"));
    OpenFully();
    m_popup->Close();
    // The close has only begun, so the button is still there to be pressed, and just its callback
    // must be held back.
    ASSERT_TRUE(press("yes_btn"));
    EXPECT_THAT(m_events, IsEmpty());
}

TEST_F(BasePopUpTest, AnEarlyCloseLeavesNoDimBehind) {
    m_popup->Open();
    // Closes while the opening has barely begun: a fade-in that kept running would bring the dim
    // back after the close.
    runSeconds(0.05);
    m_popup->Close();
    runSeconds(1);
    EXPECT_EQ(DimOpacity(), 0);
}

TEST_F(BasePopUpTest, ACloseBeforeTheFirstOpenDoesNotUndoIt) {
    // A close of a popup that is not open must leave nothing pending, or it would take the popup
    // away during the second that OpenFully runs.
    m_popup->Close();
    OpenFully();
    EXPECT_TRUE(m_popup->IsOpen());
}

TEST_F(BasePopUpTest, AnOwnerReferenceTearsItDown) {
    // The popup receives the address of the very pointer that owns it, and Closed sets that
    // pointer to null. As the screen lets go of it too, no reference is left and the weak pointer
    // goes null.
    m_popup = BasePopUp::CreateVertical(m_screen, kLayout, "", {}, &m_popup, false, false, false);
    m_screen->addChild(m_popup, BasePopUp::kZOrder);
    const WeakPtr<BasePopUp> watcher = m_popup.get();
    OpenFully();
    m_popup->Closed();

    EXPECT_EQ(m_popup, nullptr);
    EXPECT_EQ(watcher.get(), nullptr);
    EXPECT_THAT(m_screen->getChildren(), IsEmpty());
}

TEST_F(BasePopUpTest, SlidingPopupsTravelBetweenTheirThreePlaces) {
    // The hidden place is one and a half screens from the centre, and the place aside one screen
    // away on the other side. Across: 360 - 1080 = -720 and 360 + 720 = 1080. Upright: 640 + 1920
    // = 2560 and 640 - 1280 = -640.
    const struct {
        RefPtr<BasePopUp> popup;
        Point hidden;
        Point aside;
    } cases[] = {
        {BasePopUp::CreateHorizontal(m_screen, kLayout, "", {}, nullptr, true, false), {-720, 640}, {1080, 640}},
        {BasePopUp::CreateVertical(m_screen, kLayout, "", {}, nullptr, true, false, false), {360, 2560}, {360, -640}},
    };
    for (const auto& [popup, hidden, aside] : cases) {
        const auto expectArrival = [&, node = popup.get()](Point place) {
            runSeconds(1);
            EXPECT_LT(node->getPosition().distanceTo(place), 0.01);
        };
        expectArrival(hidden);
        popup->OpenSecondary();
        expectArrival(kCentre);
        popup->MoveForSecondaryPopupOpen();
        expectArrival(aside);
        popup->MoveBackAfterSecondaryPopupClose();
        expectArrival(kCentre);
        popup->Close();
        expectArrival(hidden);
        // No frame runs before the check, so the popup must be placed by the call itself, and
        // exactly.
        popup->OpenNoAnimate();
        EXPECT_EQ(popup->getPosition(), kCentre);
    }
}

TEST_F(BasePopUpTest, OnlyAPopupInTheMiddleOfTheScreenDropsInSlowly) {
    m_popup = BasePopUp::CreateVertical(m_screen, kLayout, "", {}, nullptr, true, false, false);
    m_popup->Open(Note("opened"));
    // It comes down from y = 2560, so a y under 640 means that it has passed the centre and has
    // yet to swing back. The callback waits for that.
    runSeconds(0.7);
    EXPECT_LT(m_popup->getPositionY(), kCentre.y) << "it overshoots";
    EXPECT_THAT(m_events, IsEmpty());
    m_popup->Close();
    runSeconds(0.5);

    // The middle is now (540, 960), no longer the (360, 640) that the popup was made for, so it
    // takes the quick way in and has finished after 0.35 s.
    director().setScreen({1080, 1920}, director().getDpi());
    m_popup->Open(Note("opened"));
    runSeconds(0.35);
    EXPECT_THAT(m_events, ElementsAre("opened"));
}

TEST_F(BasePopUpTest, ACentralPopupOpenedAtOnceIsThereToPress) {
    m_popup = BasePopUp::CreateCentral(m_screen, kLayout, "exit_txt", Note("preset"), nullptr, true, false, false);
    // The second round opens the popup after a close, which must not leave it in a state where its
    // widgets cannot be pressed.
    for (int i = 0; i < 2; ++i) {
        m_popup->OpenNoAnimate();
        // Any widget serves as a close button.
        ASSERT_TRUE(press("exit_txt"));
        runSeconds(0.5);
    }
    EXPECT_THAT(m_events, ElementsAre("preset", "preset"));
}

TEST_F(BasePopUpTest, ButtonsClickAsTheSettingAllows) {
    InstallButtonSounds();
    OpenFully();
    ASSERT_TRUE(press("no_btn"));
    SharedMembers::getInstance()->SetIfSound(false);
    ASSERT_TRUE(press("no_btn"));
    SharedMembers::getInstance()->SetIfSound(true);
    m_popup->DisableCancel();
    ASSERT_TRUE(press("x_btn"));
    m_popup->EnableCancel();
    ASSERT_TRUE(press("x_btn"));

    // Four presses give two sounds: the second falls silent by the sound setting, and the third
    // because cancelling is disabled.
    EXPECT_THAT(m_sounds, ElementsAre("sounds_ogg/button.ogg", "sounds_ogg/button_x.ogg"));
}

TEST_F(BasePopUpTest, AMissingWidgetIsAnErrorThatNamesItAndTheLayout) {
    EXPECT_EQ(m_popup->OnClick("absent_btn", {}), nullptr);
    // The layout does have this widget, as another test presses it, but not as a TextWidget: a
    // wrong type is reported like a missing name.
    EXPECT_EQ(m_popup->Find<TextWidget>("yes_btn"), nullptr);
    // Taking the errors marks them as expected; left in the log, they would fail the test.
    EXPECT_THAT(m_log.takeErrors(),
                ElementsAre(AllOf(HasSubstr(kLayout), HasSubstr("absent_btn")), HasSubstr("yes_btn")));
}

}  // namespace
