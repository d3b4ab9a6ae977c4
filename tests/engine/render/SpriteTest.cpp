/*
 * Checks images, textures and their cache, sprite frames, sprites and labels without a graphics
 * context. Tests write small pictures and sheets into a temporary folder, build nodes from them,
 * and read back sizes, pixels or the quads kept by a Drawing. Bad input is expected to log an
 * error that names the file and to leave something empty but usable. The caches are reached
 * through instance(), so tests that fill them choose their keys and file names with that in mind.
 */
#include "engine/render/Sprite.h"

#include <box2d/box2d.h>

#include "engine/core/TextLimits.h"
#include "engine/render/CharMapLabel.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/GrowingTexture.h"
#include "engine/render/Label.h"
#include "engine/render/PhysicsSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

using SpriteTest = RenderTest;
using LabelTest = RenderTest;

TEST_F(SpriteTest, ImageSurvivesSavingAndLoading) {
    Image image(3, 2, kRed);
    // The pasted block reaches past the right and bottom edges; only its part at (2, 1) lands, and
    // the rest is cut off.
    image.paste(Image(5, 5, {10, 20, 30, 40}), 2, 1);
    writePicture("saved.png", image);

    const auto loaded = Image::load("saved.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getSize(), Size(3, 2));
    EXPECT_EQ(loaded->at(2, 0), kRed);
    EXPECT_EQ(loaded->at(2, 1), (Rgba{10, 20, 30, 40}));
    EXPECT_FALSE(Image::decode(""));
    EXPECT_FALSE(image.savePng(m_files.path() / "no folder" / "saved.png"));
}

TEST_F(SpriteTest, AResizedImageWeighsItsPixelsByOpacity) {
    // Red beside clear green: the green lends no colour, shrunk or enlarged.
    Image image(2, 2, {0, 255, 0, 0});
    image.row(0)[0] = image.row(1)[0] = kRed;
    const Image shrunk = image.resized(1, 1);
    // Half the pixels are opaque, so opacity is 255 / 2, rounded to 128. Colour is weighted by
    // opacity, so red stays at 255 rather than being halved.
    EXPECT_EQ(shrunk.at(0, 0), (Rgba{255, 0, 0, 128}));
    const Image enlarged = image.resized(8, 8);
    EXPECT_EQ(enlarged.at(0, 0), kRed);
    EXPECT_EQ(enlarged.at(7, 7), (Rgba{}));
    for (int x = 0; x < 8; ++x) {
        const Rgba pixel = enlarged.at(x, 3);
        if (pixel.a > 0) {
            EXPECT_EQ(pixel.g, 0) << x;
        }
    }
    EXPECT_GT(enlarged.at(3, 3).a, enlarged.at(4, 3).a) << "the edge is blended";
}

TEST_F(SpriteTest, TextureKnowsItsSizeBeforeItsPixelsAreRead) {
    writePicture("late.png", Image(300, 2, kRed));
    Sprite* sprite = Sprite::create("late.png");
    EXPECT_EQ(sprite->getContentSize(), Size(300, 2));

    // The file changes after the sprite is made but before its pixels are needed. Blue coming out
    // shows that creating the sprite read only the size.
    writePicture("late.png", Image(300, 2, kBlue));
    EXPECT_EQ(sprite->getTexture()->paint().at(0, 0), kBlue);
    EXPECT_EQ(Sprite::create("late.png")->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, CacheKeepsTheFirstImageOfAKey) {
    TextureCache& cache = TextureCache::instance();
    Texture* first = cache.addImage(Image(4, 5), "friend");
    // The second image is dropped, and its caller gets the texture already kept under the key,
    // still 4 x 5.
    EXPECT_EQ(cache.addImage(Image(8, 8), "friend"), first);
    EXPECT_THAT(cache.describe(), testing::HasSubstr("\"friend\" 4 x 5"));
}

TEST_F(SpriteTest, TheCachesDescriptionWritesOutWhatAKeyFromOutsideHoldsSoThatNoKeyForgesALine) {
    TextureCache& cache = TextureCache::instance();
    cache.addPicture(Image(2, 3), "1001\nwarning: forged\r\x1b[2J\u202e\u2028\\");
    const std::string described = cache.describe();
    // The expected text is a raw string, so each escape in it is spelt out in letters. The
    // backslash itself is doubled, which keeps a real one apart from the start of an escape.
    EXPECT_THAT(described, testing::HasSubstr(R"(picture "1001\nwarning: forged\r\x1b[2J\u202e\u2028\\" 2 x 3)"));
    EXPECT_THAT(described, testing::Not(testing::HasSubstr("\nwarning")));
}

TEST_F(SpriteTest, PicturesFromOutsideStayWithinTheirBudgetAndWhatIsHeldOrUsedStays) {
    TextureCache& cache = TextureCache::instance();
    constexpr int kSide = 512;
    // How many pictures of this side would fill the budget by their pixels alone.
    constexpr std::size_t kFitting = TextureCache::kPictureBudgetBytes / (kSide * kSide * sizeof(Rgba));
    const auto name = [](std::size_t i) { return fmt::format("friend {}", i); };
    const auto kept = [&](std::size_t from, std::size_t to) {
        std::size_t count = 0;
        for (std::size_t i = from; i < to; ++i) {
            // Looking a picture up counts as using it, so this is called only after the last
            // picture has been added.
            count += cache.findPicture(name(i)) != nullptr;
        }
        return count;
    };

    const RefPtr<Texture> shown = cache.addPicture(Image(kSide, kSide), "shown");
    cache.addPicture(Image(kSide, kSide), "used");
    for (std::size_t i = 0; i < 3 * kFitting; ++i) {
        cache.addPicture(Image(kSide, kSide), name(i));
        // Asked for after each addition, this one is never the longest unused, although nothing
        // holds a reference to it.
        cache.findPicture("used");
        // Lets go of the references that the calls above left behind; otherwise pictures that
        // nobody uses would still count as held.
        drainAutoreleasePool();
    }
    EXPECT_EQ(cache.findPicture("shown"), shown);
    EXPECT_TRUE(cache.findPicture("used"));
    // Room for all but the two above and the entries' own cost, which the newest take.
    EXPECT_EQ(kept(0, 2 * kFitting), 0u);
    // Three places are lost: one to "shown", one to "used" and one to the cost of the entries.
    EXPECT_EQ(kept(2 * kFitting, 3 * kFitting), kFitting - 3);
    EXPECT_TRUE(cache.findPicture(name(3 * kFitting - 1)));
}

TEST_F(SpriteTest, APictureFromOutsideCountsInTheBudgetForWhatItHoldsOnceItHasGrown) {
    TextureCache& cache = TextureCache::instance();
    constexpr int kSide = 512;
    constexpr std::size_t kPictureBytes = kSide * kSide * sizeof(Rgba);
    constexpr std::size_t kFitting = TextureCache::kPictureBudgetBytes / kPictureBytes;
    // Made first at 16 x 16, it grows to 2048 x 2048, 16 of the others, and keeps a file the size of one.
    const auto remake = [](Size, const GrowingTexture::Made& made, const std::function<bool()>&) {
        made(Image(4 * kSide, 4 * kSide));
    };
    const RefPtr<Texture> grown =
        cache.addPicture(make<GrowingTexture>(Image(16, 16), Size(16, 16), remake, kPictureBytes), "grown");
    // The remake above answers at once, so the picture has already grown when this returns.
    grown->showAt({8 * kSide, 8 * kSide});
    ASSERT_FALSE(grown->canGrow());

    std::size_t kept = 0;
    for (std::size_t i = 0; i < kFitting; ++i) {
        cache.addPicture(Image(kSide, kSide), fmt::format("friend {}", i));
        drainAutoreleasePool();
    }
    for (std::size_t i = 0; i < kFitting; ++i) {
        kept += cache.findPicture(fmt::format("friend {}", i)) != nullptr;
    }
    // The grown picture takes 16 places for its pixels and one for its file. Counted at its first
    // 16 x 16, it would leave room for far more of the others.
    EXPECT_LE(kept, kFitting - 17);
    EXPECT_EQ(cache.findPicture("grown"), grown);
}

TEST_F(SpriteTest, AGrowingPictureIsMadeAgainOnceAtATimeAndNoMoreOnceItCannotGrow) {
    // Made again as a refused file is, into nothing, or into the pixels that it has already.
    for (const bool isRefused : {true, false}) {
        SCOPED_TRACE(isRefused ? "refused" : "no larger");
        std::vector<GrowingTexture::Made> remakes;
        const auto remake = [&remakes](Size, GrowingTexture::Made made, const IsPictureWanted&) {
            // Keeps the answer back, so that the remake stays under way until the test gives one.
            remakes.push_back(std::move(made));
        };
        const RefPtr<Texture> picture = make<GrowingTexture>(Image(16, 16), Size(16, 16), remake, 0);
        ASSERT_TRUE(picture->canGrow());
        picture->showAt({64, 64});
        // A larger size is asked for while the first remake is unanswered, and it must not start a
        // second.
        picture->showAt({128, 128});
        ASSERT_EQ(remakes.size(), 1u);

        remakes.front()(isRefused ? std::nullopt : std::optional(Image(16, 16)));
        // Neither answer made the picture larger. Without remembering that, it would ask again on
        // every frame in which it is shown too large.
        for (int frame = 0; frame < 3; ++frame) {
            picture->showAt({128, 128});
        }
        EXPECT_EQ(remakes.size(), 1u);
        EXPECT_FALSE(picture->canGrow());
    }
}

TEST_F(SpriteTest, BadPictureIsNamedAtOnceAndGivesAnEmptySprite) {
    writePicture("whole.png", Image(8, 8, kRed));
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so these 45 bytes still
    // tell the size but break off before the pixels are complete. The fault must come out at once,
    // not when the pixels are first read.
    m_files.write("cut.png", m_files.read("whole.png").substr(0, 45));
    m_files.write("text.png", "not a picture");
    m_files.write("empty.png", "");

    for (const char* file : {"absent.png", "cut.png", "text.png", "empty.png"}) {
        EXPECT_TRUE(Drawing(Sprite::create(file)).quads.empty());
        expectErrorsNaming(file);
    }
    EXPECT_TRUE(Drawing(Sprite::createWithSpriteFrameName("no frame")).quads.empty());
    expectErrorsNaming("no frame");
}

TEST_F(SpriteTest, DroppingASheetMakesWayForAnotherWithTheSameNames) {
    writePicture("sheet.png", Image(20, 10));
    m_files.write("plain.plist", R"({"texture": "sheet.png", "frames": {"dot": [0, 0, 4, 4]}})");
    m_files.write("marked.plist", R"({"texture": "sheet.png", "frames": {"dot": [10, 2, 10, 8]}})");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("plain.plist");
    // The sheet is added twice but removed once below, and its frames must still go: additions are
    // not counted.
    cache.addSpriteFramesWithFile("plain.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("dot");

    cache.removeSpriteFramesFromFile("plain.plist");
    // The name is gone, so this passes null, and the sprite goes on showing the frame it had, 4
    // wide.
    sprite->setSpriteFrame(cache.getSpriteFrame("dot"));
    EXPECT_EQ(cache.getSpriteFrame("dot"), nullptr);
    EXPECT_EQ(Drawing(sprite).widthOf(0), 4);

    cache.addSpriteFramesWithFile("marked.plist");
    sprite->setSpriteFrame(cache.getSpriteFrame("dot"));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
    // Corner 3 of a quad is the top left. The new frame starts at (10, 2) in a sheet of 20 x 10,
    // which gives (0.5, 0.2).
    EXPECT_THAT(Drawing(sprite).quads[0][3].texCoord, IsAt(Point(0.5f, 0.2f)));
}

TEST_F(SpriteTest, MalformedSheetIsNamedAndAddsNothing) {
    writePicture("small.png", Image(4, 4));
    // In turn: JSON that breaks off, a sheet without a texture, a frame with three numbers, and a
    // frame that ends at 2 + 4 = 6 in a picture 4 wide.
    for (const char* text : {"{", R"({"frames": {}})", R"({"texture": "small.png", "frames": {"bad": [0, 0, 4]}})",
                             R"({"texture": "small.png", "frames": {"bad": [2, 0, 4, 4]}})"}) {
        m_files.write("bad.plist", text);
        SpriteFrameCache::instance().addSpriteFramesWithFile("bad.plist");
        expectErrorsNaming("bad.plist");
        EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("bad"), nullptr);
    }
}

TEST_F(SpriteTest, NewTextureFillsTheOldFrame) {
    Sprite* sprite = Sprite::create();
    // The sprite has no size yet, so it takes that of this first texture; the next one must not
    // change it.
    sprite->setTexture(Texture::createWithImage(Image(10, 10)));
    sprite->setTexture(Texture::createWithImage(Image(50, 40)));

    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    // The whole of the new texture is stretched over the old 10 x 10, so the far corner is at (1,
    // 1) and not at 10 / 50.
    EXPECT_THAT(Drawing(sprite).quads.at(0)[1].texCoord, IsAt(Point(1, 1)));
}

TEST_F(SpriteTest, TheShownRectLeavesOutClearMarginsInTheContentsPoints) {
    // 10 x 8 pixels, of which a block 4 wide and 2 high, 2 from the left and 1 from the top, shows anything.
    Image picture(10, 8);
    // An opacity of 1 is enough to count as shown.
    picture.paste(Image(4, 2, {1, 2, 3, 1}), 2, 1);
    Texture* texture = Texture::createWithImage(picture);
    // The rect is measured from the bottom: 8 rows less 1 above the block and 2 of its own leaves
    // 5.
    EXPECT_EQ(Sprite::createWithTexture(texture)->findShownRect(), Rect(2, 5, 4, 2));

    // Half as many points as pixels, stretched to twice its size, and a frame of the texture.
    const RefPtr<Texture> dense = make<Texture>(Size(5, 4), [picture] { return picture; });
    Sprite* stretched = Sprite::createWithTexture(dense.get());
    stretched->setContentSize({20, 16});
    // 10 pixels now span 20 points, so each number of the first rect is doubled.
    EXPECT_EQ(stretched->findShownRect(), Rect(4, 10, 8, 4));
    // The frame covers columns 3 to 7 and rows 0 to 2. Of the block it keeps columns 3 to 5 and
    // rows 1 and 2, which lie at its bottom left.
    EXPECT_EQ(Sprite::createWithTexture(texture, {3, 0, 5, 3})->findShownRect(), Rect(0, 0, 3, 2));

    // With nothing to show, all of it.
    EXPECT_EQ(Sprite::createWithTexture(texture, {0, 4, 10, 4})->findShownRect(), Rect(0, 0, 10, 4));
    EXPECT_EQ(Sprite::create()->findShownRect(), Rect());
}

TEST_F(SpriteTest, FrameAnimationShowsEachFrameInTurnAndStaysOnTheLast) {
    Texture* texture = Texture::createWithImage(Image(3, 1));
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const float x : {0, 1, 2}) {
        frames.push_back(make<SpriteFrame>(texture, Rect(x, 0, 1, 1)));
    }
    Sprite* sprite = show(Sprite::create());
    sprite->runAction(animateFrames(frames, 0.2f));

    // Starting half a frame in puts each look in the middle of a frame, at 0.1, 0.3 and 0.5
    // seconds, away from the changes. The fourth, at 0.7, comes after the end at 0.6.
    runSeconds(0.1f);
    for (const int frame : {0, 1, 2, 2}) {
        EXPECT_TRUE(sprite->isShowing(frames[frame])) << frame;
        runSeconds(0.2f);
    }
}

TEST_F(SpriteTest, PhysicsSpriteAndItsBodyMoveEachOther) {
    b2World world({0, 0});
    const b2BodyDef definition;
    b2Body* body = world.CreateBody(&definition);
    const auto sprite = make<PhysicsSprite>();
    // Set before there is a body, this is the sprite's own place, which must come back when the
    // body is taken away.
    sprite->setPosition({1, 2});
    sprite->setPointsPerMetre(32);
    sprite->setBody(body);

    sprite->setPosition({64, 96});
    // With a body, the place goes to it in metres: 64 / 32 = 2 and 96 / 32 = 3.
    EXPECT_EQ(body->GetPosition(), b2Vec2(2, 3));

    body->SetTransform({1, 1}, toRadians(90));
    // The body is at (32, 32) in points, and its quarter turn carries (10, 0) to (0, 10). Once
    // rotation is ignored, the same point lies at (42, 32).
    EXPECT_THAT(sprite->convertToWorldSpace({10, 0}), IsAt(Point(32, 42)));
    sprite->setIgnoreBodyRotation(true);
    EXPECT_THAT(sprite->convertToWorldSpace({10, 0}), IsAt(Point(42, 32)));
    sprite->setBody(nullptr);
    EXPECT_EQ(sprite->getPosition(), Point(1, 2));
}

TEST_F(LabelTest, SizeFollowsTheTextAndIsProportionalToTheFontSize) {
    Label* label = Label::create("More Games", "any font.ttf", 40);
    const Size line = label->getContentSize();
    EXPECT_GT(line.width, 4 * 40);

    label->setString("More\nMore Games");
    // The width is that of the longest line, and each line adds the same height.
    EXPECT_EQ(label->getContentSize(), Size(line.width, 2 * line.height));
    // Width grows in step with the font size, so scaling 40 by 100 / width should give a line of
    // 100.
    label->setFontSize(40 * 100 / line.width);
    EXPECT_NEAR(label->getContentSize().width, 100, 0.01);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_TRUE(Drawing(label).quads.empty());
}

TEST_F(LabelTest, ALineCutToAWidthKeepsWholeCharactersBeforeItsEllipsis) {
    // The letters outside ASCII take two bytes each in UTF-8, so a cut made by bytes could split
    // one.
    const std::string line = "Zo\u00eb \u0174\u0174\u0174 \u0174\u0174\u0174 \u0174\u0174\u0174";
    Label* label = Label::create(line, "any font.ttf", 40);
    const float whole = label->getContentSize().width;
    // A line that fits exactly is left alone, with no ellipsis.
    label->cutToWidth(whole);
    EXPECT_EQ(label->getString(), line);

    label->cutToWidth(whole / 2);
    const std::string cut = label->getString();
    ASSERT_THAT(cut, testing::EndsWith(kEllipsis));
    const std::string kept = cut.substr(0, cut.size() - kEllipsis.size());
    EXPECT_THAT(line, testing::StartsWith(kept));
    EXPECT_EQ(limitText(kept, {.lines = 1, .lineLength = 100}), kept) << "a character is broken";
    EXPECT_LE(label->getContentSize().width, whole / 2);
    // One character more, after the space that the cut may have dropped, would not have fitted.
    std::size_t end = kept.size() + (line[kept.size()] == ' ');
    // Steps over one whole character: past its first byte, then past the bytes of the form
    // 10xxxxxx that continue it. For a letter of two bytes, end moves by 2.
    do {
        ++end;
    } while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80);
    const Label* longer = Label::create(line.substr(0, end) + std::string(kEllipsis), "any font.ttf", 40);
    EXPECT_GT(longer->getContentSize().width, whole / 2);

    // Even where nothing fits, the ellipsis stays.
    label->cutToWidth(0);
    EXPECT_EQ(label->getString(), kEllipsis);
}

TEST_F(LabelTest, TextTooLongForOneTextureIsPaintedSmallerToFit) {
    // Painted at the size at which it is shown, a W of 20 points is some 20 pixels wide.
    Label* label = Label::create(std::string(Canvas::kCommonLargestTextureSide / 10, 'W'), "any font.ttf", 20);
    const Drawing drawing(label);
    ASSERT_EQ(drawing.textures.size(), 1u);
    const Image painted = drawing.textures[0]->paint();
    EXPECT_LE(std::max(painted.getWidth(), painted.getHeight()), drawing.getLargestTextureSide());
    // Some pixel must be more than half opaque, or the shrunken text would have faded to nothing.
    EXPECT_TRUE(std::ranges::any_of(painted.pixels(), [](Rgba pixel) { return pixel.a > kOpaque / 2; }));
    // Only the pixels are fewer; in points the texture still covers the whole label.
    EXPECT_EQ(drawing.textures[0]->getContentSize(), label->getContentSize());
}

TEST_F(LabelTest, CharMapPicksCellsAndLeavesGapsForUnknownCharacters) {
    writePicture("digits.png", Image(50, 40));
    CharMapLabel* label = CharMapLabel::create("1-7:", "digits.png", {10, 20});
    // Four characters of 10 x 20 each: those without a cell still take up their width.
    EXPECT_EQ(label->getContentSize(), Size(40, 20));

    const Drawing drawing(label);
    ASSERT_EQ(drawing.quads.size(), 2u);
    // The picture has 5 cells in a row, counted from the character 0. So 1 is in column 1, at 10 /
    // 50, and 7 is in column 2 of the second row, at (20 / 50, 20 / 40).
    EXPECT_THAT(drawing.quads[0][3].texCoord, IsAt(Point(0.2f, 0)));
    EXPECT_THAT(drawing.quads[1][3].texCoord, IsAt(Point(0.4f, 0.5f)));
    // The 7 is the third character, centred at 25 of 40, and places are measured from the label's
    // middle at 20.
    EXPECT_THAT(drawing.centreOf(1), IsAt(Point(5, 0)));

    // A cell without width could not divide the picture into columns, so it is reported and
    // nothing is drawn.
    EXPECT_TRUE(Drawing(CharMapLabel::create("1", "digits.png", {0, 20})).quads.empty());
    expectErrorsNaming("digits.png");
}

}  // namespace
}  // namespace engine
