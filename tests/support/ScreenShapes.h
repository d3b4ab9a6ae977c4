#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

/// A screen that the layouts must fit, with the density of a device that has it.
struct ScreenShape {
    engine::Size size;
    int dpi;
};

/// Phones of 9:16 and 9:20, and the two sizes of a 4:3 tablet. The tablets' density makes them large screens.
inline constexpr ScreenShape kScreenShapes[] = {
    {{720, 1280}, 320},
    {{1080, 2400}, 420},
    {{768, 1024}, 132},
    {{1536, 2048}, 264},
};

inline void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << fmt::format("{}x{} at {} dpi", shape.size.width, shape.size.height, shape.dpi);
}

/// Names a test of the table by its screen, as "768x1024".
inline std::string NameOfShape(const testing::TestParamInfo<ScreenShape>& shape) {
    return fmt::format("{}x{}", shape.param.size.width, shape.param.size.height);
}

/// The first node of that name under `root`, shown or not.
inline engine::Node& FindNamed(engine::Node& root, std::string_view name) {
    engine::Node* node = root.findNode([&](const engine::Node& each) { return each.getName() == name; });
    if (!node) throw std::runtime_error(fmt::format("there is no node '{}'", name));
    return *node;
}

/// The node's box in the screen's points.
inline engine::Rect BoxOnScreen(const engine::Node& node) {
    return node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
}

/// Allows for the rounding of scales and positions.
inline constexpr float kLayoutTolerance = 0.5f;

inline testing::AssertionResult LiesWithin(const engine::Rect& inner, const engine::Rect& outer) {
    const bool within =
        inner.left() >= outer.left() - kLayoutTolerance && inner.right() <= outer.right() + kLayoutTolerance &&
        inner.bottom() >= outer.bottom() - kLayoutTolerance && inner.top() <= outer.top() + kLayoutTolerance;
    if (within) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {})-({}, {}) reaches out of ({}, {})-({}, {})",
                                                      inner.left(), inner.bottom(), inner.right(), inner.top(),
                                                      outer.left(), outer.bottom(), outer.right(), outer.top());
}

inline testing::AssertionResult LiesOnScreen(const engine::Node& node, engine::Size screen) {
    return LiesWithin(BoxOnScreen(node), engine::Rect({}, screen)) << " (" << node.getName() << ")";
}

/// True when they share no more than an edge.
inline testing::AssertionResult AreApart(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect shared = a.intersection(b);
    if (shared.size.width <= kLayoutTolerance || shared.size.height <= kLayoutTolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << fmt::format("they share {} x {} points at ({}, {})", shared.size.width,
                                                      shared.size.height, shared.left(), shared.bottom());
}
