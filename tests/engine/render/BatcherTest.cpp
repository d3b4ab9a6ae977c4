/*
 * Draws through a batcher into an offscreen window and compares the pixels read back, along with
 * the numbers of draw calls, triangles and texture loads. A frame runs from beginFrame through the
 * drawing to endFrame, and can then be read; the first fixture begins one in its constructor, so
 * its tests begin another just for a new frame or another size of screen. Points count up from the
 * bottom of the screen but the rows of an image down from the top, so the point (0, 0) is looked
 * up at (0, 99). The second fixture repeats its test on screens of several densities.
 */
#include "engine/render/Batcher.h"

#include "engine/platform/Window.h"
#include "engine/render/GrowingTexture.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

constexpr Size kScreen{100, 100};
constexpr Rect kWholeScreen{{}, kScreen};
constexpr Rgba kNothing{0, 0, 0, 255};

// Allows for the rounding of blending, two steps in a channel, and leaves alpha out.
MATCHER_P(IsAbout, color, testing::PrintToString(color)) {
    return std::abs(arg.r - color.r) <= 2 && std::abs(arg.g - color.g) <= 2 && std::abs(arg.b - color.b) <= 2;
}

class BatcherTest : public RenderTest {
protected:
    BatcherTest() { m_batcher.beginFrame(kScreen, kWholeScreen); }

    void draw(Texture* texture, const Rect& area, Rgba tint = kPaper, Blend blend = Blend::Alpha) {
        m_batcher.drawQuad(texture, blend, makeQuad({}, area, tint));
    }

    void draw(Node* node, Point position) {
        node->setPosition(position);
        node->visit(m_batcher, {});
    }

    Image finish() {
        m_batcher.endFrame();
        return m_batcher.readFrame();
    }

    /// Red at the top left, green at the top right and blue below.
    static Texture* flag() {
        Image image(40, 40, kBlue);
        image.paste(Image(20, 20, kRed), 0, 0);
        image.paste(Image(20, 20, kGreen), 20, 0);
        return Texture::createWithImage(image);
    }

    std::unique_ptr<Window> m_window = Window::openOffscreen(kScreen);
    Batcher m_batcher;
};

TEST_F(BatcherTest, APictureMadeAgainWithMorePixelsIsDrawnWithThem) {
    // Red at first, and when it is shown on more pixels than it has, the flag.
    const auto remake = [](Size, const GrowingTexture::Made& made, const std::function<bool()>&) {
        made(flag()->paint());
    };
    Sprite* picture = Sprite::createWithTexture(make<GrowingTexture>(Image(2, 2, kRed), Size(2, 2), remake, 0));
    picture->setAnchorPoint({0, 0});
    draw(picture, {});
    EXPECT_EQ(finish().at(0, 99), kRed);

    m_batcher.beginFrame(kScreen, kWholeScreen);
    // The picture is 2 points wide, so a scale of 50 spreads it over all 100 pixels, more than its
    // own 2, and the flag has to take its place.
    picture->setScale(kScreen.width / 2);
    draw(picture, {});
    const Image frame = finish();
    EXPECT_EQ(frame.at(25, 25), kRed);
    EXPECT_EQ(frame.at(75, 25), kGreen);
    EXPECT_EQ(frame.at(50, 75), kBlue);
}

TEST_F(BatcherTest, DrawsUprightWithinALetterbox) {
    draw(nullptr, kWholeScreen);
    // Eight points to a pixel, in a viewport 50 pixels wide; it also has to clear the white of the
    // frame before. The flag fills the upper 400 points, which are rows 0 to 49 of the image read.
    m_batcher.beginFrame({400, 800}, {25, 0, 50, 100});
    draw(flag(), {0, 400, 800, 400});
    const Image frame = finish();
    EXPECT_EQ(frame.getSize(), Size(50, 100));
    EXPECT_EQ(frame.at(2, 2), kRed);
    EXPECT_EQ(frame.at(2, 45), kBlue);
    EXPECT_EQ(frame.at(2, 55), kNothing);
}

TEST_F(BatcherTest, BlendsTintsAndAdds) {
    draw(nullptr, kWholeScreen, {0, 0, 200, 255});
    Texture* red = Texture::createWithImage(Image(1, 1, kRed));
    draw(red, {0, 0, 10, 100});
    draw(red, {10, 0, 10, 100}, {255, 255, 255, 128});
    draw(red, {20, 0, 10, 100}, {255, 255, 255, 128}, Blend::Additive);
    draw(Texture::createWithImage(Image(1, 1, {255, 255, 255, 128})), {30, 0, 10, 100}, kGreen);

    const Image frame = finish();
    EXPECT_EQ(frame.at(5, 50), kRed);
    // 128 of 255 is about half: red gives 128, and the blue beneath keeps half of its 200. The
    // additive quad leaves all 200.
    EXPECT_THAT(frame.at(15, 50), IsAbout(Rgba{128, 0, 100}));
    EXPECT_THAT(frame.at(25, 50), IsAbout(Rgba{128, 0, 200}));
    EXPECT_THAT(frame.at(35, 50), IsAbout(Rgba{0, 128, 100}));
    // Five quads in three calls, one each for the plain colour, the red texture and the white one:
    // the change to additive blending starts no call of its own.
    EXPECT_EQ(m_batcher.getDrawCallCount(), 3);
}

TEST_F(BatcherTest, ClearPixelsLendNoColourToAnEdge) {
    Image image(2, 1, {0, 255, 0, 0});
    image.row(0)[0] = kRed;
    draw(Texture::createWithImage(image), kWholeScreen);
    // Just right of the middle, about 49% of the red pixel and 51% of the clear one are mixed;
    // 0.49 times 255 is 125, and none of the clear pixel's hidden green may show.
    EXPECT_THAT(finish().at(50, 50), IsAbout(Rgba{125, 0, 0}));
}

TEST_F(BatcherTest, ShrinksFineDetailToAnEvenToneAndKeepsItAtFullSize) {
    Image stripes(120, 120, kNothing);
    for (int x = 0; x < 120; x += 2) {
        stripes.paste(Image(1, 120, kPaper), x, 0);
    }
    Texture* texture = Texture::createWithImage(stripes);
    draw(texture, {0, -70, 120, 120});
    // At a third of its size each pixel stands for three columns, so picking single ones would
    // give stripes again in place of an even 128.
    draw(texture, {0, 60, 40, 40});
    const Image frame = finish();
    EXPECT_THAT(frame.row(20).first(40), testing::Each(IsAbout(Rgba{128, 128, 128})));
    EXPECT_THAT(frame.row(80).first(2), testing::ElementsAre(IsAbout(kPaper), IsAbout(kNothing)));
}

TEST_F(BatcherTest, ShrunkPictureStaysUprightAndWithinItsClip) {
    m_batcher.pushClip({0, 0, 100, 96});
    draw(flag(), {0, 84, 16, 16});
    const Image frame = finish();
    EXPECT_EQ(frame.at(2, 2), kNothing);
    EXPECT_EQ(frame.at(2, 5), kRed);
    EXPECT_EQ(frame.at(13, 5), kGreen);
    EXPECT_EQ(frame.at(2, 13), kBlue);
}

TEST_F(BatcherTest, SpecksOfAnySizeShareOneCall) {
    Texture* texture = flag();
    for (const float side : {3, 30, 6, 24, 12}) {
        draw(texture, {0, 0, side, side});
    }
    finish();
    EXPECT_EQ(m_batcher.getDrawCallCount(), 1);
    EXPECT_EQ(m_batcher.getTriangleCount(), 10);
}

TEST_F(BatcherTest, OnlyLargePicturesThatRestAreLoadedAgain) {
    std::string loaded;
    const auto picture = [&loaded](char name, int side) {
        return make<Texture>(kScreen, [&loaded, name, side] {
            loaded += name;
            return Image(side, side, kRed);
        });
    };
    const RefPtr<Texture> resting = picture('R', 700), busy = picture('B', 700), small = picture('s', 70);
    // The busy picture is drawn in the frames between and the others are not: ten frames of rest
    // cost nothing, while 1000 make the large one load again, the second R.
    for (const int frames : {0, 10, 1000}) {
        for (int frame = 0; frame < frames; ++frame) {
            m_batcher.beginFrame(kScreen, kWholeScreen);
            draw(busy, {0, 0, 1, 1});
        }
        for (Texture* texture : {busy, small, resting}) {
            draw(texture, kWholeScreen);
        }
        EXPECT_EQ(finish().at(50, 50), kRed);
    }
    EXPECT_EQ(loaded, "BsRR");
}

TEST_F(BatcherTest, APictureFromOutsideThatRestsIsLoadedAgainWhateverItsSize) {
    int loads = 0;
    const RefPtr<Texture> picture = make<Texture>(kScreen, [&loads] {
        ++loads;
        return Image(70, 70, kRed);
    });
    // Being added here is what sets it apart from the small picture of the test above, which has
    // 70 pixels a side as well and is kept.
    TextureCache::instance().addPicture(picture, "friend");
    for (const int frames : {0, 10, 1000}) {
        for (int frame = 0; frame < frames; ++frame) {
            m_batcher.beginFrame(kScreen, kWholeScreen);
        }
        draw(picture, kWholeScreen);
        EXPECT_EQ(finish().at(50, 50), kRed);
    }
    EXPECT_EQ(loads, 2);
}

TEST_F(BatcherTest, NeitherLoadsNorDrawsWhatCannotBeSeen) {
    int paintings = 0;
    const auto texture = make<Texture>(Size(1, 1), [&] { return ++paintings, Image(1, 1, kRed); });
    draw(texture, kWholeScreen, {255, 255, 255, 0});
    // An empty area, then one beyond each side of the screen; the second and third touch the edge
    // at x = 0 and x = 100 without covering a pixel.
    for (const Rect area :
         {Rect(50, 50, 0, 10), Rect(-10, 0, 10, 10), Rect(100, 0, 9, 9), Rect(0, -20, 9, 9), Rect(0, 101, 9, 9)}) {
        draw(texture, area);
    }
    EXPECT_EQ(paintings, 0);

    Image sheet(12, 4);
    sheet.paste(Image(5, 4, kRed), 0, 0);
    // Shows columns 7 to 11 of the sheet, and red ends at column 4, so there is nothing but clear
    // pixels to draw.
    draw(Sprite::createWithTexture(Texture::createWithImage(sheet), {7, 0, 5, 4}), {50, 50});
    finish();
    EXPECT_EQ(m_batcher.getDrawCallCount(), 0);

    for (int frame = 0; frame < 2; ++frame) {
        m_batcher.beginFrame(kScreen, kWholeScreen);
        draw(texture, {-5, -5, 10, 10});
        EXPECT_EQ(finish().at(0, 99), kRed);
    }
    EXPECT_EQ(paintings, 1);
}

TEST_F(BatcherTest, TrimmingClearMarginsMovesNoPixel) {
    Image sheet(120, 120);
    sheet.paste(Image(7, 5, kRed), 41, 23);
    // The part shown starts at (10, 10) and covers the screen exactly, so red at (41, 23) of the
    // sheet has to land at (31, 13).
    draw(Sprite::createWithTexture(Texture::createWithImage(sheet), {10, 10, 100, 100}), {50, 50});

    Image expected(100, 100, kNothing);
    expected.paste(Image(7, 5, kRed), 31, 13);
    EXPECT_TRUE(std::ranges::equal(finish().pixels(), expected.pixels()));
}

TEST_F(BatcherTest, NestedClipsNarrowAndAreUndone) {
    // Two points to a pixel. Both clips together leave the upper left quarter, which gets red,
    // green and blue and so ends white; the left half below gets green and blue, and the right
    // half blue alone.
    m_batcher.beginFrame(kScreen * 2, kWholeScreen);
    const Rect everywhere({}, kScreen * 2);
    m_batcher.pushClip({0, 0, 100, 200});
    m_batcher.pushClip({0, 100, 200, 100});
    draw(nullptr, everywhere, kRed);
    m_batcher.popClip();
    draw(nullptr, everywhere, kGreen, Blend::Additive);
    m_batcher.popClip();
    draw(nullptr, everywhere, kBlue, Blend::Additive);

    const Image frame = finish();
    EXPECT_EQ(frame.at(49, 49), kPaper);
    EXPECT_EQ(frame.at(49, 50), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(frame.at(50, 49), kBlue);
}

TEST_F(BatcherTest, RenderTextureShowsItsContentUprightAndLeavesTheFrameAsItWas) {
    Sprite* content = Sprite::createWithTexture(flag());
    // The flag covers the upper 40 of the 50 points of content, so drawn at twice the size it ends
    // at row 80, and the white drawn before shows beneath.
    content->setPosition({20, 30});
    m_batcher.pushClip({0, 0, 90, 100});
    draw(nullptr, kWholeScreen);
    draw(RenderTexture::create(50, 50, content), kWholeScreen);
    draw(RenderTexture::create(4, 4, nullptr, {0, 0, 0, 64}), {0, 0, 10, 10});

    const Image frame = finish();
    EXPECT_EQ(frame.at(10, 10), kRed);
    EXPECT_EQ(frame.at(70, 10), kGreen);
    EXPECT_EQ(frame.at(10, 70), kBlue);
    EXPECT_EQ(frame.at(50, 90), kPaper);
    // The clip pushed before the content was rendered still holds, and ends at x = 90.
    EXPECT_EQ(frame.at(95, 10), kNothing);
    EXPECT_THAT(frame.at(5, 95), IsAbout(Rgba{191, 191, 191}));
}

TEST_F(BatcherTest, WhatIsTooLargeForOneTextureIsDrawnSmaller) {
    // Wide enough that halving it once reckons past the range of an int.
    constexpr int kWidth = 46'400;
    // If one texture could hold the picture, the test would prove nothing.
    ASSERT_LT(m_batcher.getLargestTextureSide(), kWidth);
    Image picture(kWidth, 2, kRed);
    picture.paste(Image(kWidth / 2, 2, kGreen), kWidth / 2, 0);
    draw(Texture::createWithImage(picture), {0, 50, 100, 50});

    Label* label = Label::create(std::string(m_batcher.getLargestTextureSide() / 20, 'W'), "any font.ttf", 20);
    label->setColor({0, 0, 255});
    label->setScaleX(100 / label->getContentSize().width);
    draw(label, {50, 25});

    const Image frame = finish();
    EXPECT_EQ(frame.at(10, 25), kRed);
    EXPECT_EQ(frame.at(90, 25), kGreen);
    EXPECT_TRUE(std::ranges::any_of(frame.row(75), [](Rgba pixel) { return pixel.b > kOpaque / 4; }));
}

TEST_F(BatcherTest, LabelDrawsItsCurrentTextInItsColourWithSharpEdges) {
    Label* label = Label::create(" ", "any font.ttf", 20);
    label->setColor({255, 0, 0});
    draw(label, {50, 50});
    EXPECT_THAT(finish().row(50), testing::Each(kNothing));

    // Four pixels to a point: text painted for one would have edges four pixels wide.
    label->setString("l");
    m_batcher.beginFrame({25, 25}, kWholeScreen);
    draw(label, {12.5f, 12.5f});
    const Image frame = finish();
    EXPECT_THAT(frame.row(50), testing::Contains(kRed));
    // The stem has two edges, each allowed two mixed pixels.
    EXPECT_LE(std::ranges::count_if(frame.row(50), [](Rgba pixel) { return pixel != kRed && pixel != kNothing; }), 4);
}

TEST_F(BatcherTest, APictureAtItsOwnPixelsThatIsTurnedStaysTurned) {
    // Turned this little, it still covers about as many pixels across as it has.
    Sprite* picture = Sprite::createWithTexture(Texture::createWithImage(Image(40, 40, kRed)));
    // Turned by 10 degrees, the corner pixel (31, 31) lies about 21.4 from the middle along one of
    // the picture's own axes, past its half width of 20.
    picture->setRotation(10);
    draw(picture, {50, 50});
    const Image frame = finish();
    EXPECT_EQ(frame.at(50, 50), kRed);
    // Within its corner, had it been laid square on the pixels.
    EXPECT_EQ(frame.at(31, 31), kNothing);
}

/// A screen of so many points drawn on so many pixels, as phones and tablets draw theirs.
struct Density {
    const char* name;
    Size screen;
    Size pixels;
};

void PrintTo(const Density& density, std::ostream* out) {
    *out << density.name;
}

// The last one has a screen of about 411.4 by 731.4 points, where a point is not a whole number of
// pixels.
constexpr Density kDensities[] = {
    {"TabletAt2", {768, 1024}, {1536, 2048}},
    {"PhoneAt2", {720, 1280}, {1440, 2560}},
    {"PhoneAt3", {360, 640}, {1080, 1920}},
    {"PhoneAt2625", {1080 / 2.625f, 1920 / 2.625f}, {1080, 1920}},
};

class BatcherAtEveryDensity : public RenderTest, public testing::WithParamInterface<Density> {
protected:
    /// Black and white pixels by turns, across and down.
    static Texture* checks(int width, int height) {
        Image image(width, height, kNothing);
        for (int y = 0; y < height; ++y) {
            for (int x = y % 2; x < width; x += 2) {
                image.row(y)[x] = kPaper;
            }
        }
        return Texture::createWithImage(image);
    }

    /// The least that a pixel well inside `box` (in points) differs from its neighbours on the right and below, of
    /// 255: each pair of a sharp picture of checks differs by all of it.
    int leastContrastWithin(const Image& frame, const Rect& box) const {
        // Keeps clear of the border, where the picture mixes with what is behind it, and keeps x +
        // 1 and y + 1 inside the box.
        constexpr int kEdge = 2;
        const float pixels = m_batcher.getPixelsPerPoint();
        const int left = static_cast<int>(std::ceil(box.left() * pixels)) + kEdge;
        const int right = static_cast<int>(box.right() * pixels) - kEdge;
        const int top = frame.getHeight() - static_cast<int>(box.top() * pixels) + kEdge;
        const int bottom = frame.getHeight() - static_cast<int>(std::ceil(box.bottom() * pixels)) - kEdge;
        // Stays at this if the box is too small to compare any pixels, so boxes have to be more
        // than four pixels each way.
        int least = kOpaque;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                least = std::min({least, std::abs(frame.at(x, y).r - frame.at(x + 1, y).r),
                                  std::abs(frame.at(x, y).r - frame.at(x, y + 1).r)});
            }
        }
        return least;
    }

    const Size m_screen = GetParam().screen;
    std::unique_ptr<Window> m_window = Window::openOffscreen(m_screen, GetParam().pixels);
    Batcher m_batcher;
};

TEST_P(BatcherAtEveryDensity, APictureShownAtItsOwnPixelsKeepsItsFinestLinesWhereverItFalls) {
    m_batcher.beginFrame(m_screen, m_window->getViewport());
    const float pixels = m_batcher.getPixelsPerPoint();
    // Made as an offer's picture is, for the pixels of 80% of the screen's width, and shown at that width, in rows
    // that fall on whole pixels and between them, as a list's rows do.
    const float shownWidth = 0.8f * m_screen.width;
    // At 768 points and two pixels to a point, 614.4 points are 1228.8 pixels, so the picture is
    // made 1229 wide and shown a trace smaller than it is.
    const int width = static_cast<int>(std::ceil(shownWidth * pixels));
    Texture* texture = checks(width, 40);
    constexpr float kPixelsOffTheGrid[] = {0, 0.25f, 0.5f, 0.7f};
    std::vector<Rect> boxes;
    for (std::size_t row = 0; row < std::size(kPixelsOffTheGrid); ++row) {
        Sprite* picture = Sprite::createWithTexture(texture);
        picture->setScale(shownWidth / static_cast<float>(width));
        const float y = m_screen.height * static_cast<float>(row + 1) / 5;
        picture->setPosition({m_screen.width / 2, std::round(y * pixels) / pixels + kPixelsOffTheGrid[row] / pixels});
        picture->visit(m_batcher, {});
        boxes.push_back(picture->getBoundingBox());
    }
    m_batcher.endFrame();

    const Image frame = m_batcher.readFrame();
    for (std::size_t row = 0; row < boxes.size(); ++row) {
        EXPECT_EQ(leastContrastWithin(frame, boxes[row]), kOpaque) << kPixelsOffTheGrid[row] << " pixels off the grid";
    }
}

// GoogleTest allows just letters, digits and underscores in these names, hence At2625 without a
// point.
INSTANTIATE_TEST_SUITE_P(Densities, BatcherAtEveryDensity, testing::ValuesIn(kDensities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
