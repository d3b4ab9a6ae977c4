#pragma once

#include <string_view>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A layer that hosts widget trees and finds their members.
class WidgetLayer : public Layer {
public:
    /// The first widget of that name or tag, depth first; null when there is none.
    Widget* getWidgetByName(std::string_view name);
    Widget* getWidgetByTag(int tag);

private:
    Widget* findWidget(const std::function<bool(const Node&)>& matches);
};

}  // namespace engine
