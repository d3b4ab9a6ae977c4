#include "engine/render/Batcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

/// Plain filtering reads two texels each way for a pixel; much beyond that it skips some, and edges sparkle.
constexpr float kMaxTexelsPerPixel = 2.15f * 2.15f;
constexpr int kMostHalvings = 5;
/// Anything smaller, such as a particle, is not worth a draw call of its own to have its texture at just the right
/// size.
constexpr float kSpeckPixels = 32 * 32;

/// A picture this large, such as a popup's or another screen's, gives its memory back when it has not been drawn for
/// some seconds, and so does one that is loaded only while drawn, such as a picture from outside, whatever its size.
/// The other small ones come and go during play, where loading them again would show as a hitch.
constexpr float kLargeTexturePixels = 400'000;
constexpr int kMostFramesUnused = 300;

/// A picture shown on as many pixels as it has, give or take what rounding its size to whole pixels leaves, as a
/// picture made for the pixels it covers is.
constexpr float kMostPixelsOfRounding = 1;

int whole(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

/// Twice the area of the first triangle, by its positions or by its texture coordinates.
float doubleArea(std::span<const Vertex> vertices, Point Vertex::*field) {
    const Point first = vertices[1].*field - vertices[0].*field;
    const Point second = vertices[2].*field - vertices[0].*field;
    return std::abs(first.x * second.y - first.y * second.x);
}

/// How often a texture must be halved for `texels` of it to be shown on `pixels`.
int countHalvings(float texels, float pixels) {
    int halvings = 0;
    for (; halvings < kMostHalvings && texels > pixels * kMaxTexelsPerPixel; texels /= 4) {
        ++halvings;
    }
    return halvings;
}

Rect regionOf(const Quad& quad) {
    const Point span = quad[1].texCoord - quad[3].texCoord;
    return {quad[3].texCoord, {span.x, span.y}};
}

/// The part of a quad that shows `part` of its region.
Quad crop(const Quad& quad, const Rect& part) {
    const Rect region = regionOf(quad);
    if (part == region) return quad;

    const Transform fromUnitSquare{quad[1].position - quad[0].position, quad[3].position - quad[0].position,
                                   quad[0].position};
    const Rect area((part.left() - region.left()) / region.size.width, (region.top() - part.top()) / region.size.height,
                    part.size.width / region.size.width, part.size.height / region.size.height);
    return makeQuad(fromUnitSquare, area, quad[0].color, part);
}

}  // namespace

Batcher::Batcher() : m_white(Image(1, 1, withOpacity(kWhite, kOpaque))) {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void Batcher::beginFrame(Size screen, const Rect& viewport) {
    flush();
    m_drawCalls = m_triangles = 0;
    freeUnusedUploads();

    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    m_target.screen = screen;
    m_target.viewport = viewport;
    m_target.projection = {{2 / screen.width, 0}, {0, 2 / screen.height}, {-1, -1}};
    m_target.clips.assign(1, Rect({}, screen));
    applyTarget();
}

Image Batcher::readFrame() const {
    const Rect& viewport = m_target.viewport;
    Image image(whole(viewport.size.width), whole(viewport.size.height));
    glReadPixels(whole(viewport.left()), whole(viewport.bottom()), image.getWidth(), image.getHeight(), GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels().data());
    image.flipVertically();
    return image;
}

void Batcher::drawQuad(Texture* texture, Blend blend, const Quad& quad) {
    if (doubleArea(quad, &Vertex::position) == 0 || !canBeSeen(quad)) return;

    GpuTexture& picture = uploaded(texture);
    const Quad placed = texture ? onWholePixels(quad, picture) : quad;
    if (const auto part = picture.getCoverage().trim(regionOf(placed))) {
        const auto [bottomLeft, bottomRight, topRight, topLeft] = crop(placed, *part);
        append(picture, blend, std::array{bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    }
}

void Batcher::drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices) {
    if (!verify(vertices.size() % 3 == 0, "a triangle is incomplete")) return;
    if (canBeSeen(vertices)) append(uploaded(texture), blend, vertices);
}

void Batcher::pushClip(const Rect& area) {
    flush();
    m_target.clips.push_back(m_target.clips.back().intersection(area));
    applyTarget();
}

void Batcher::popClip() {
    if (!verify(m_target.clips.size() > 1, "nothing is clipped")) return;
    flush();
    m_target.clips.pop_back();
    applyTarget();
}

void Batcher::freeUnusedUploads() {
    for (auto& [texture, upload] : m_uploads) {
        const Texture* source = upload.source.get();
        if (upload.texture->getPixelCount() >= kLargeTexturePixels || (source && source->isLoadedOnlyWhileDrawn())) {
            ++upload.framesUnused;
        }
    }
    std::erase_if(m_uploads, [](const auto& entry) {
        return !entry.second.source.get() || entry.second.framesUnused > kMostFramesUnused;
    });
}

bool Batcher::canBeSeen(std::span<const Vertex> vertices) const {
    const Rect& clip = m_target.clips.back();
    const auto any = [vertices](auto holds) { return std::ranges::any_of(vertices, holds); };
    return any([](const Vertex& vertex) { return vertex.color.a != kTransparent; }) &&
           any([&](const Vertex& vertex) { return vertex.position.x > clip.left(); }) &&
           any([&](const Vertex& vertex) { return vertex.position.x < clip.right(); }) &&
           any([&](const Vertex& vertex) { return vertex.position.y > clip.bottom(); }) &&
           any([&](const Vertex& vertex) { return vertex.position.y < clip.top(); });
}

/// A picture shown upright at its own pixels, a texel to a pixel, is moved onto whole pixels and given exactly its
/// texels' size. Placed between pixels, each texel would fall across two of them and fine lines would blur to grey;
/// shown a fraction of a pixel smaller or larger, they would blur in bands across it.
Quad Batcher::onWholePixels(const Quad& quad, const GpuTexture& texture) const {
    const Point across = quad[1].position - quad[0].position;
    const Point up = quad[3].position - quad[0].position;
    if (across.y != 0 || up.x != 0) return quad;

    const Size scale(m_target.viewport.size.width / m_target.screen.width,
                     m_target.viewport.size.height / m_target.screen.height);
    const Rect region = regionOf(quad);
    const float texelsAcross = std::abs(region.size.width) * static_cast<float>(texture.getWidth());
    const float texelsUp = std::abs(region.size.height) * static_cast<float>(texture.getHeight());
    const float pixelsAcross = across.x * scale.width, pixelsUp = up.y * scale.height;
    if (!(std::abs(std::abs(pixelsAcross) - texelsAcross) < kMostPixelsOfRounding) ||
        !(std::abs(std::abs(pixelsUp) - texelsUp) < kMostPixelsOfRounding)) {
        return quad;
    }

    // The viewport starts on a whole pixel, so a whole number of pixels from its corner is whole too.
    const Point corner(std::round(quad[0].position.x * scale.width) / scale.width,
                       std::round(quad[0].position.y * scale.height) / scale.height);
    const Point wholeAcross(std::copysign(texelsAcross, pixelsAcross) / scale.width, 0);
    const Point wholeUp(0, std::copysign(texelsUp, pixelsUp) / scale.height);
    Quad placed = quad;
    placed[0].position = corner;
    placed[1].position = corner + wholeAcross;
    placed[2].position = corner + wholeAcross + wholeUp;
    placed[3].position = corner + wholeUp;
    return placed;
}

GpuTexture& Batcher::uploaded(Texture* texture) {
    if (!texture) return m_white;

    // An entry without a source is new, or is left from a dead texture that had this address; one of another paint
    // count is of pixels that the texture has since made again.
    Upload& upload = m_uploads[texture];
    if (!upload.source.get() || upload.paintCount != texture->getPaintCount()) {
        flush();
        upload = {texture, std::make_unique<GpuTexture>(texture->paint()), texture->getPaintCount()};
        if (const auto* source = dynamic_cast<const RenderTexture*>(texture)) renderContent(*source, *upload.texture);
    }
    upload.framesUnused = 0;
    return *upload.texture;
}

void Batcher::renderContent(const RenderTexture& source, GpuTexture& texture) {
    const Rect area = source.getRect();
    if (!source.getContent() || area.size.width <= 0 || area.size.height <= 0) return;

    // Upside down, because the first row of a texture is the top of its picture.
    const Transform projection{{2 / area.size.width, 0}, {0, -2 / area.size.height}, {-1, 1}};
    Target previous = std::exchange(m_target, {area.size, area, projection, {area}});
    texture.drawInto([&] {
        applyTarget();
        source.getContent()->visit(*this, {});
        flush();
    });
    m_target = std::move(previous);
    applyTarget();
}

void Batcher::append(GpuTexture& texture, Blend blend, std::span<const Vertex> triangles) {
    const float texels = doubleArea(triangles, &Vertex::texCoord) * texture.getPixelCount();
    const float pixels = doubleArea(triangles, &Vertex::position) * getPixelsPerPoint() * getPixelsPerPoint();
    const int halvings = countHalvings(texels, pixels);
    if (m_batch.texture != &texture || (pixels > kSpeckPixels && halvings != m_batch.getHalvings())) {
        flush();
        m_batch.texture = &texture;
    }

    m_batch.pixels += pixels;
    m_batch.pixelHalvings += pixels * static_cast<float>(halvings);
    m_batch.isOpaque &= texture.getCoverage().isOpaque();

    for (const Vertex& vertex : triangles) {
        Rgba color = premultiplied(vertex.color);
        // A colour that covers nothing is added to what is there, so one blend function serves both modes.
        if (blend == Blend::Additive) color.a = kTransparent;
        m_batch.isOpaque &= color.a == kOpaque;
        m_batch.vertices.push_back({m_target.projection.apply(vertex.position), vertex.texCoord, color});
    }
}

void Batcher::flush() {
    if (m_batch.vertices.empty()) return;

    GpuTexture* texture = m_batch.texture;
    for (int halvings = m_batch.getHalvings(); halvings > 0; --halvings) {
        texture = &texture->getHalved();
    }
    texture->bind();
    (m_batch.isOpaque ? glDisable : glEnable)(GL_BLEND);
    m_program.draw(m_batch.vertices);
    ++m_drawCalls;
    m_triangles += static_cast<int>(m_batch.vertices.size() / 3);

    m_batch.vertices.clear();
    m_batch.texture = nullptr;
    m_batch.isOpaque = true;
    m_batch.pixels = m_batch.pixelHalvings = 0;
}

void Batcher::applyTarget() const {
    const Rect& viewport = m_target.viewport;
    glViewport(whole(viewport.left()), whole(viewport.bottom()), whole(viewport.size.width),
               whole(viewport.size.height));
    if (m_target.clips.size() == 1) return glDisable(GL_SCISSOR_TEST);

    const Transform toPixels{{viewport.size.width / 2, 0}, {0, viewport.size.height / 2}, viewport.centre()};
    const Rect clip = (toPixels * m_target.projection).apply(m_target.clips.back());
    glEnable(GL_SCISSOR_TEST);
    glScissor(whole(clip.left()), whole(clip.bottom()), whole(clip.right()) - whole(clip.left()),
              whole(clip.top()) - whole(clip.bottom()));
}

}  // namespace engine
