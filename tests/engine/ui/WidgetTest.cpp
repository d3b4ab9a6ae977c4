/*
 * Builds widgets from JSON layouts and checks their geometry, the touch events they report and the
 * scale of buttons over time. The fixture writes a picture and the layout into a temporary folder
 * that comes first in the file search order, so the loader finds them by bare name. Button events
 * go to m_events through the listener set in showButton. Clicks are also seen by an observer
 * shared by all buttons, which has to be cleared after a test.
 */
#include "engine/platform/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/InputDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextWidget.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using enum TouchEventType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr Point kButtonPlace{200, 300};

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        Image(100, 40).savePng(m_folder.path() / "plate.png");
        FileSystem::instance().setResolutionSearchOrder({m_folder.path(), "resources-high"});
    }
    // The observer is static and may hold a reference to a local variable of the test, so it must
    // not outlive it.
    ~WidgetTest() override { Button::setClickObserver({}); }

    // Each call overwrites the same file, so a layout is read afresh. The result is null when the
    // layout is bad.
    Widget* load(std::string_view json) {
        m_folder.write("layout.json", json);
        return loadLayout("layout.json");
    }

    // The fields go in after the last entry of the JSON object, so a non-empty text must begin
    // with a comma.
    Button* showButton(std::string_view fields = "") {
        auto* button = dynamic_cast<Button*>(load(fmt::format(
            R"({{"type": "button", "picture": "plate.png", "position": [200, 300], "scale": 2{}}})", fields)));
        button->setTouchListener([this](Widget*, TouchEventType type) { m_events.push_back(type); });
        show(button);
        // One frame lets the button appear and begin its pulse before the test touches it.
        runFrames(1);
        return button;
    }

    InputDispatcher& m_input = InputDispatcher::instance();
    TempFolder m_folder;
    std::vector<TouchEventType> m_events;
};

TEST_F(WidgetTest, BuildsTheTreeOfALayout) {
    const auto layer = make<WidgetLayer>();
    layer->addChild(load(R"({"type": "panel", "name": "root", "size": [600, 400], "children": [
        {"type": "image", "name": "sign", "picture": "plate.png", "size": [300, 80], "position": [10, 20],
         "anchor": [0, 0], "z": 1, "children": [{"type": "image", "tag": 7, "picture": "plate.png", "visible": false}]},
        {"type": "number", "name": "score", "text": "12", "charMap": "plate.png", "itemSize": [10, 40]},
        {"type": "label", "name": "hint", "text": "Hi", "font": "any", "fontSize": 30, "size": [90, 40]}]})"));

    Widget* sign = layer->getWidgetByName("sign");
    // With the anchor at [0, 0] the position is the corner of the box, not its middle.
    EXPECT_EQ(sign->getBoundingBox(), Rect(10, 20, 300, 80));
    // The sign comes first in the layout, but its z of 1 sorts it behind its siblings in the list.
    EXPECT_EQ(layer->getWidgetByName("root")->getChildren().back(), sign);
    // No size was given, so the widget takes that of the picture.
    EXPECT_EQ(layer->getWidgetByTag(7)->getContentSize(), Size(100, 40));
    EXPECT_FALSE(layer->getWidgetByTag(7)->isVisible());
    EXPECT_EQ(layer->getWidgetByName("absent"), nullptr);

    auto& score = dynamic_cast<TextWidget&>(*layer->getWidgetByName("score"));
    score.setString("12345");
    // Five characters of 10 by 40 make 50 by 40.
    EXPECT_EQ(score.getContentSize(), Size(50, 40));

    auto& hint = dynamic_cast<TextWidget&>(*layer->getWidgetByName("hint"));
    hint.setString("Far too long for its place");
    // Text that is too wide is shrunk to the 90 units of its label.
    EXPECT_NEAR(hint.getChildren().front()->getBoundingBox().size.width, 90, 0.01);
}

TEST_F(WidgetTest, ABadLayoutIsAnErrorThatNamesTheFile) {
    // In order: JSON that is cut short, no type, an unknown type, a nested image without a
    // picture, and a size that is not a pair of numbers.
    for (const char* json :
         {"{", "{}", R"({"type": "slider"})", R"({"type": "panel", "children": [{"type": "image"}]})",
          R"({"type": "panel", "size": "large"})"}) {
        EXPECT_EQ(load(json), nullptr) << json;
        EXPECT_THAT(m_log.takeErrors(), Contains(HasSubstr("layout.json"))) << json;
    }
}

TEST_F(WidgetTest, OnlyALiftOverTheButtonIsAClick) {
    int clicks = 0;
    Button::setClickObserver([&](const Button&) { ++clicks; });
    showButton();

    // The lift is far to the right of the button, so Cancelled takes the place of Ended and the
    // observer hears nothing.
    drag(kButtonPlace, {600, 300}, 1);
    EXPECT_THAT(m_events, ElementsAre(Began, Moved, Cancelled));
    EXPECT_EQ(clicks, 0);

    m_events.clear();
    tap(kButtonPlace);
    EXPECT_THAT(m_events, ElementsAre(Began, Ended));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AButtonDisabledUnderTheFingerReportsNoMore) {
    Button* button = showButton();
    m_input.touchBegan(kButtonPlace);
    button->setEnabled(false);
    m_input.touchEnded(kButtonPlace);
    tap(kButtonPlace);
    // Neither Ended nor Cancelled follows the disabling, and the later tap adds nothing.
    EXPECT_THAT(m_events, ElementsAre(Began));
}

TEST_F(WidgetTest, AButtonPulsesAndZoomsAboutItsRestingScale) {
    Button* button = showButton();
    runSeconds(1);
    // A second into the pulse the scale is 2.14, and after two it is back near 2.
    EXPECT_NEAR(button->getScale(), 2 * 1.07, 0.01);

    m_input.touchBegan(kButtonPlace);
    runSeconds(0.5);
    // The zoom starts from the resting scale, giving 2.2. Built on the pulsing 2.14 it would be
    // about 2.35.
    EXPECT_FLOAT_EQ(button->getScale(), 2 * 1.1f);
    m_input.touchEnded(kButtonPlace);

    button->setAnimationEnabled(true);
    // Enabling twice must not start a second pulse on top of the first.
    button->setAnimationEnabled(true);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1);
    runSeconds(2);
    EXPECT_NEAR(button->getScale(), 2, 0.01);
}

TEST_F(WidgetTest, AButtonThatNeverPulsedDoesNotZoom) {
    Button* button = showButton(R"(, "animationEnabled": false)");
    m_input.touchBegan(kButtonPlace);
    runSeconds(0.5);
    EXPECT_EQ(button->getScale(), 2);
}

TEST_F(WidgetTest, AButtonTakesOverTheSettingsOfAnother) {
    // The reference keeps the model alive whatever showing the second button does to the scene.
    const RefPtr<Button> model =
        showButton(R"(, "animationEnabled": false, "pressedActionEnabled": false, "isCloseButton": true)");
    Button* button = showButton();
    // The second button is already pulsing, so copying must also stop the pulse and bring back the
    // scale of 2.
    button->copySettingsFrom(*model);
    m_input.touchBegan(kButtonPlace);
    runSeconds(0.5);
    EXPECT_EQ(button->getScale(), 2) << "neither a pulse nor a zoom";
    EXPECT_TRUE(button->getIsCloseButton());
}

TEST_F(WidgetTest, OnlyAPanelThatSaysSoShieldsWhatLiesBeneath) {
    Node* scene = showButton()->getParent();
    scene->addChild(load(R"({"type": "panel", "size": [2000, 2000]})"));
    // The panel lies over the button but does not swallow touches, so the tap passes through to
    // it.
    tap(kButtonPlace);
    EXPECT_THAT(m_events, ElementsAre(Began, Ended));

    m_events.clear();
    scene->addChild(load(R"({"type": "panel", "size": [2000, 2000], "swallowTouches": true})"));
    tap(kButtonPlace);
    EXPECT_THAT(m_events, IsEmpty());
}

}  // namespace
