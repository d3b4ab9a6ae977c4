#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace engine {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kPaper{255, 255, 255, 255};

inline std::ostream& operator<<(std::ostream& out, Rgba color) {
    return out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

/// Keeps what nodes draw, with no graphics context, on a surface of so many pixels a point.
struct Drawing : Canvas {
    explicit Drawing(Node* node, float pixels = 1) : pixelsPerPoint(pixels) { node->visit(*this, {}); }

    float getPixelsPerPoint() const override { return pixelsPerPoint; }

    void drawQuad(Texture* texture, Blend, const Quad& quad) override {
        quads.push_back(quad);
        textures.emplace_back(texture);
    }
    void drawTriangles(Texture*, Blend, std::span<const Vertex> added) override {
        vertices.insert(vertices.end(), added.begin(), added.end());
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    Point centreOf(int quad) const { return (quads.at(quad)[0].position + quads.at(quad)[2].position) / 2; }
    float widthOf(int quad) const { return quads.at(quad)[0].position.distanceTo(quads.at(quad)[1].position); }

    float pixelsPerPoint;
    std::vector<Quad> quads;
    /// One for each quad.
    std::vector<RefPtr<Texture>> textures;
    std::vector<Vertex> vertices;
};

MATCHER_P(IsAt, place, fmt::format("is at ({}, {})", place.x, place.y)) {
    *result_listener << fmt::format("({}, {})", arg.x, arg.y);
    return arg.distanceTo(place) < 0.01f;
}

/// An engine that finds the test's own files before the baked ones.
class RenderTest : public EngineTest {
protected:
    RenderTest() { FileSystem::instance().setResolutionSearchOrder({m_files.path(), "resources-high"}); }

    void writePicture(const std::string& file, const Image& image) {
        ASSERT_TRUE(image.savePng(m_files.path() / file));
    }

    /// Expects that there have been errors since the last call, and that each has this text.
    void expectErrorsNaming(const std::string& text) {
        EXPECT_THAT(m_log.takeErrors(),
                    testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::HasSubstr(text))));
    }

    TempFolder m_files;
};

}  // namespace engine
