/*
 * Finds widgets by joining a test of name or tag to a test of type in one search.
 */
#include "engine/ui/WidgetLayer.h"

namespace engine {

Widget* WidgetLayer::getWidgetByName(std::string_view name) {
    return findWidget([name](const Node& node) { return node.getName() == name; });
}

Widget* WidgetLayer::getWidgetByTag(int tag) {
    return findWidget([tag](const Node& node) { return node.getTag() == tag; });
}

Widget* WidgetLayer::findWidget(const std::function<bool(const Node&)>& matches) {
    // The predicate lets only widgets through, so the static cast holds; null stays null.
    return static_cast<Widget*>(
        findNode([&](const Node& node) { return matches(node) && dynamic_cast<const Widget*>(&node); }));
}

}  // namespace engine
