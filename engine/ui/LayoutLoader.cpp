/*
 * Turns a JSON layout into a tree of widgets. makeWidget() creates a widget by its type, applies
 * the fields that all types share, and calls itself for the children. An error does not interrupt
 * the build; loadLayout() asks for errors at the end and then gives up the whole tree.
 */
#include "engine/ui/LayoutLoader.h"

#include <fmt/core.h>

#include "engine/core/TextLimits.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextWidget.h"

namespace engine {
namespace {

Rgb readColor(const Json& color) {
    // Channels should lie within 0 to 255: the cast keeps the low eight bits, so 256 would turn
    // into 0.
    const auto channel = [&](int index) { return static_cast<std::uint8_t>(color.at(index).asInt(kOpaque)); };
    return {channel(0), channel(1), channel(2)};
}

// The text comes separately because a label has it under "text" and a button under "title"; font,
// size and colour are read from the same object in both cases.
Widget* makeLabel(const Json& json, const Json& text) {
    Widget* label = TextWidget::create(
        Label::create(text.asString(), json.require("font").asString(), json.require("fontSize").asFloat()));
    label->setColor(readColor(json["color"]));
    return label;
}

Widget* makeNumber(const Json& json) {
    const std::string firstChar = json["firstChar"].asString("0");
    return TextWidget::create(CharMapLabel::create(json["text"].asString(), json.require("charMap").asString(),
                                                   json.require("itemSize").asSize(), firstChar[0]));
}

Widget* makePanel(const Json& json) {
    Widget* panel = Widget::create();
    panel->setTouchEnabled(json["swallowTouches"].asBool());
    return panel;
}

Widget* makeButton(const Json& json) {
    Button* button = Button::create(json.require("picture").asString());
    button->setTouchEnabled(json["touchEnabled"].asBool(true));
    button->setPressedActionEnabled(json["pressedActionEnabled"].asBool(true));
    button->setAnimationEnabled(json["animationEnabled"].asBool(true));
    button->setIsCloseButton(json["isCloseButton"].asBool());
    if (json["title"]) {
        Widget* title = makeLabel(json, json["title"]);
        // makeWidget() applies the layout's size after this function has returned, so it is read
        // ahead here, with the picture's size as the fallback. A button of 200 by 80 gets its
        // title at (100, 40).
        title->setPosition(json["size"].asSize(button->getContentSize()).centre());
        button->addChild(title);
    }
    return button;
}

Widget* makeOfType(const Json& json) {
    const Json typeField = json.require("type");
    const std::string type = typeField.asString();
    if (type == "panel") return makePanel(json);
    if (type == "image") return ImageWidget::create(json.require("picture").asString());
    if (type == "button") return makeButton(json);
    if (type == "label") return makeLabel(json, json["text"]);
    if (type == "number") return makeNumber(json);
    // A missing type is not reported as an unknown one. The plain widget returned below lets the
    // build go on to the remaining fields and children.
    if (typeField) typeField.reportError(fmt::format("\"{}\" is no kind of widget", escapeForLog(type)));
    return Widget::create();
}

Widget* makeWidget(const Json& json) {
    Widget* widget = makeOfType(json);
    widget->setName(json["name"].asString());
    widget->setTag(json["tag"].asInt(Node::kNoTag));
    // Without a size the widget keeps the one that its type gave it. The call is virtual, so an
    // image or button stretches its picture too.
    if (json["size"]) widget->setContentSize(json["size"].asSize());
    widget->setPosition(json["position"].asPoint());
    widget->setAnchorPoint(json["anchor"].asPoint(kAnchorCentre));
    widget->setScale(json["scale"].asFloat(1));
    widget->setVisible(json["visible"].asBool(true));
    widget->setZOrder(json["z"].asInt());
    for (const Json& child : json["children"].items()) {
        widget->addChild(makeWidget(child));
    }
    return widget;
}

}  // namespace

Widget* loadLayout(std::string_view file) {
    const Json json = Json::load(file);
    if (!json) return nullptr;
    Widget* root = makeWidget(json);
    // Asked after the whole tree has been built, since any widget in it may have reported an
    // error.
    return json.hasErrors() ? nullptr : root;
}

}  // namespace engine
