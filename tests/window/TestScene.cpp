// A program that shows one of everything the engine draws, on the real desktop host. It logs what the user does to it,
// for scene_test.py to read.

#include "desktop/DesktopMain.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

constexpr Size kRowSize{400, 100};
constexpr Rgba kEvenRow{0, 0, 160, kOpaque};
constexpr Rgba kOddRow{0, 110, 0, kOpaque};

// Acts as the data source of the table it holds, giving it a count, one size for every row and
// nodes built on request. The constructor places what is drawn from the start; the popup is added
// only when the Menu key is released.
class TestScreen : public Layer, public TableViewDataSource {
public:
    TestScreen() {
        const Size screen = getContentSize();
        Node* background = Place(Sprite::create("level-bg.png"), screen.centre());
        // Width and height are scaled separately, so the picture covers the screen exactly
        // whatever its proportions.
        background->setScale(screen.width / background->getContentSize().width,
                             screen.height / background->getContentSize().height);
        Place(Sprite::create("logo.png"), {360, 1080})->setScale(0.6f);
        Place(Label::create("Sprites, text, particles\nand a table", "", 44), {360, 830});
        Place(TableView::create(*this, {kRowSize.width, 500}), {160, 200});

        ParticleSystem* sparks = ParticleSystem::create("bomb_spark_texture.plist");
        sparks->settings().duration = -1;
        Place(sparks, {80, 450});
        setKeypadEnabled(true);
    }

    int getCellCount() const override { return 50; }
    Size getCellSize() const override { return kRowSize; }

    RefPtr<Node> makeCell(TableView&, int index) override {
        Widget* row = Widget::create();
        row->setContentSize(kRowSize);
        row->setAnchorPoint(kAnchorLowerLeft);
        // The colour is added before the label, so the text is drawn over it.
        row->addChild(ColorLayer::create(index % 2 == 0 ? kEvenRow : kOddRow, kRowSize));
        Label* label = Label::create(fmt::format("Row {}", index), "", 48);
        label->setPosition(kRowSize.centre());
        row->addChild(label);
        // The index is captured by value because the tap comes after makeCell has returned.
        OnClick(*row, [index] { log("tapped row {}", index); });
        return row;
    }

    void onKeyReleased(KeyCode key) override {
        // Menu opens the popup and returns here; any other key goes on to end the director.
        if (key == KeyCode::Menu) return OpenPopup();
        Director::instance().end();
    }

private:
    // Hands back the node it was given, so a caller can go on to scale it in the same expression.
    Node* Place(Node* node, Point position) {
        node->setPosition(position);
        addChild(node);
        return node;
    }

    static void OnClick(Widget& widget, std::function<void()> action) {
        widget.setTouchEnabled(true);
        widget.setTouchListener([action](Widget*, TouchEventType type) {
            // The listener is called for other phases of a touch too. Acting on Ended alone gives
            // one action for a press and release.
            if (type == TouchEventType::Ended) action();
        });
    }

    void OpenPopup() {
        Widget* popup = loadLayout("exit_quit_game.json");
        popup->setAnchorPoint(kAnchorCentre);
        // The popup is placed and scaled before the button's centre is worked out below, since
        // both change where the button lies on the screen.
        Place(popup, getContentSize().centre())->setScale(0.8f);

        // This relies on the layout holding a widget named no_btn, as the node found is used as a
        // Widget straight away.
        auto* button =
            static_cast<Widget*>(popup->findNode([](const Node& node) { return node.getName() == "no_btn"; }));
        OnClick(*button, [popup] {
            popup->removeFromParent();
            log("popup closed");
        });
        // The centre is turned from the button's own coordinates into world ones, so the log tells
        // its reader where to tap.
        const Point centre = button->convertToWorldSpace(button->getContentSize().centre());
        log("popup closes at {:.0f} {:.0f}", centre.x, centre.y);
    }
};

class TestApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        // The search order is set before the screen is made, because the constructor of TestScreen
        // already loads pictures.
        FileSystem::instance().setResolutionSearchOrder({"resources-high"});
        Director::instance().runWithScene(Scene::create(makeAutoreleased<TestScreen>()));
        return true;
    }
    void applicationDidEnterBackground() override { log("background"); }
    void applicationWillEnterForeground() override { log("foreground"); }
};

}  // namespace

int main(int argc, char** argv) {
    // The factory is passed without being called, so the host decides when the application is
    // built.
    return RunOnDesktop(argc, argv, make<TestApplication>);
}
