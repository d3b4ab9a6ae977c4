#include "services/Pictures.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/TextLimits.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/services/ServicesTest.h"
#include "tests/support/CannedServer.h"
#include "tools/drive/soak/CostlyPictures.h"
#include "tools/drive/soak/HostileFiles.h"

using namespace engine;

namespace {

/// The bytes of a square picture's file, as SDL_image writes it.
std::string fileOfWidth(int width, int (*save)(SDL_Surface*, const char*)) {
    Image image(width, width, {200, 20, 20, 255});
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels().data(), width, width, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const TempFolder folder;
    EXPECT_EQ(save(surface, (folder.path() / "picture").c_str()), 0);
    SDL_FreeSurface(surface);
    return folder.read("picture");
}

std::string jpegOfWidth(int width) {
    return fileOfWidth(width, [](SDL_Surface* surface, const char* file) { return IMG_SaveJPG(surface, file, 90); });
}

std::string bmpOfWidth(int width) {
    return fileOfWidth(width, [](SDL_Surface* surface, const char* file) { return SDL_SaveBMP(surface, file); });
}

/// A JPEG file whose frame header claims another size than its pixels have.
std::string jpegClaiming(std::uint16_t side) {
    std::string bytes = jpegOfWidth(8);
    const std::size_t frame = bytes.find("\xff\xc0");
    for (const std::size_t at : {frame + 5, frame + 7}) {
        bytes[at] = static_cast<char>(side >> 8);
        bytes[at + 1] = static_cast<char>(side);
    }
    return bytes;
}

/// One kind of PNG file, of one colour, and how it looks decoded.
struct PngKind {
    int colorType;
    int bitDepth;
    bool isInterlaced;
    /// The bytes of one pixel as the file keeps it: for a palette, the index into a palette of one colour.
    std::vector<png_byte> pixel;
    Rgba shown;
};

/// A PNG of one kind, as libpng writes it.
std::string pngOfKind(const PngKind& kind, int width) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, std::size_t count) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), count);
        },
        nullptr);
    png_set_IHDR(png, info, width, width, kind.bitDepth, kind.colorType,
                 kind.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colour{200, 20, 20};
    png_byte opacity = 128;
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, &colour, 1);
        png_set_tRNS(png, info, &opacity, 1, nullptr);
    }
    // Ancillary chunks that the decoder skips: a compressed text.
    png_text text{
        PNG_TEXT_COMPRESSION_zTXt, const_cast<char*>("Comment"), const_cast<char*>("skipped"), 7, 0, nullptr, nullptr};
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    std::vector<png_byte> row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), kind.pixel.begin(), kind.pixel.end());
    }
    for (int pass = png_set_interlace_handling(png); pass > 0; --pass) {
        for (int y = 0; y < width; ++y) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// The JPEG with a comment after its start.
std::string withComment(const std::string& jpeg, std::string_view text) {
    constexpr std::size_t kAfterStart = 2;
    const std::size_t length = text.size() + 2;
    return jpeg.substr(0, kAfterStart) + "\xff\xfe" + static_cast<char>(length >> 8) + static_cast<char>(length) +
           std::string(text) + jpeg.substr(kAfterStart);
}

/// Whether every pixel is within a step of the colour, as a lossy file comes back.
bool IsOfColour(const Image& image, Rgba colour) {
    constexpr int kLossyStep = 6;
    return std::ranges::all_of(image.pixels(), [&](Rgba pixel) {
        return std::abs(pixel.r - colour.r) <= kLossyStep && std::abs(pixel.g - colour.g) <= kLossyStep &&
               std::abs(pixel.b - colour.b) <= kLossyStep && pixel.a == colour.a;
    });
}

class PicturesTest : public ServicesTest {
protected:
    /// The PNG with a plain text chunk after its header, as cameras and editors write them.
    static std::string withTextChunk(const std::string& png, std::string_view text) {
        constexpr std::size_t kAfterHeader = 33;
        return png.substr(0, kAfterHeader) + pngChunk("tEXt", "Comment" + std::string(1, '\0') + std::string(text)) +
               png.substr(kAfterHeader);
    }
};

TEST_F(PicturesTest, EveryKindOfPngAndJpegDecodesToItsColours) {
    const PngKind pngs[] = {
        {PNG_COLOR_TYPE_RGBA, 8, false, {200, 20, 20, 128}, {200, 20, 20, 128}},
        {PNG_COLOR_TYPE_RGB, 16, false, {200, 0, 20, 0, 20, 0}, {200, 20, 20, 255}},
        {PNG_COLOR_TYPE_GRAY, 8, false, {90}, {90, 90, 90, 255}},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {90, 40}, {90, 90, 90, 40}},
        {PNG_COLOR_TYPE_PALETTE, 8, false, {0}, {200, 20, 20, 128}},
        {PNG_COLOR_TYPE_RGBA, 8, true, {200, 20, 20, 128}, {200, 20, 20, 128}},
        {PNG_COLOR_TYPE_PALETTE, 8, true, {0}, {200, 20, 20, 128}},
    };
    for (const PngKind& kind : pngs) {
        SCOPED_TRACE(
            fmt::format("PNG of type {}, {} bits, interlaced {}", kind.colorType, kind.bitDepth, kind.isInterlaced));
        const std::optional<Image> image = DecodePicture(pngOfKind(kind, 13));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getSize(), Size(13, 13));
        EXPECT_TRUE(IsOfColour(*image, kind.shown));
    }

    constexpr Colour kRed{200, 20, 20, 255};
    const std::pair<JpegShape, Rgba> jpegs[] = {
        {{.width = 24, .height = 16}, {200, 20, 20, 255}},
        {{.width = 24, .height = 16, .isProgressive = true}, {200, 20, 20, 255}},
        {{.width = 24, .height = 16, .components = 1}, {200, 200, 200, 255}},
        // Inks as Adobe's files keep them, each inverted: full black ink leaves the colour as it is.
        {{.width = 24, .height = 16, .components = 4}, {200, 20, 20, 255}},
        // Inks as others keep them: full black ink is black.
        {{.width = 24, .height = 16, .components = 4, .hasAdobeMarker = false}, {0, 0, 0, 255}},
    };
    for (const auto& [shape, shown] : jpegs) {
        SCOPED_TRACE(fmt::format("JPEG of {} components, progressive {}, Adobe's {}", shape.components,
                                 shape.isProgressive, shape.hasAdobeMarker));
        const std::optional<Image> image = DecodePicture(MakeJpeg(shape, kRed));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getSize(), Size(24, 16));
        EXPECT_TRUE(IsOfColour(*image, shown));
    }
}

TEST_F(PicturesTest, OnlyTheDecoderOfTheFormatThatWasCheckedDecodesAndWithinItsBounds) {
    constexpr int kLarge = 3000;
    const std::string progressive = MakeJpeg({.width = 64, .height = 64, .isProgressive = true}, {9, 9, 9, 255});
    // A few scans more than a sequential file of four inks has, and more refinement scans than are taken.
    constexpr std::size_t kSequentialScansBytes = 400'000;
    constexpr int kRefiningScans = 40;
    const std::string runOnPng = MakeRunOnPng(8, 8, std::size_t{64} << 20);
    const std::pair<std::string, int> cases[] = {
        // No other decoder is reached, whatever the rest of the file holds.
        {SvgBehindPng(kLarge), 0},
        {SvgBehindJpeg(kLarge), 0},
        // A frame header cut short is no size of 0 x 0.
        {std::string("\xff\xd8\xff\xc0\x00\x11\x08", 7), 0},
        // The size checked is the one that the decoder reads.
        {HideFrame(kLarge), 0},
        {HideFrame(64), 64},
        // Each scan costs a pass over the picture, and its work is bounded, however little data it holds.
        {AddEmptyScans(progressive, PictureDecoder::kMostScans), 0},
        {AddEmptyScans(progressive, 20), 64},
        {MakeArithmeticJpeg(false, 8), 0},
        {MakeArithmeticJpeg(true, 20), 0},
        {MakeSequentialScansJpeg(kSequentialScansBytes), 0},
        {MakeRefiningJpeg(kRefiningScans), 0},
        {MakeSlowestJpeg(), kMostPictureSide},
        // Nothing after the last row of a PNG is read, not even the end of its data.
        {runOnPng.substr(0, runOnPng.size() / 2), 8},
        {MakeSlowestPng(), kMostPictureSide},
    };
    for (const auto& [bytes, width] : cases) {
        SCOPED_TRACE(escapeForLog(bytes.substr(0, 12), 100));
        const std::optional<Image> image = DecodePicture(bytes);
        EXPECT_EQ(image ? image->getWidth() : 0, width);
    }
    EXPECT_EQ(m_log.linesWith("A JPEG of 3000 x 3000 pixels is refused").size(), 1u);
    EXPECT_EQ(m_log.linesWith("is refused: it has more than 256 scans").size(), 1u);
    EXPECT_EQ(m_log.linesWith("is refused: its scans cost more than 6 passes over it").size(), 1u);
    EXPECT_EQ(m_log.linesWith("is refused: it is arithmetic-coded").size(), 2u);
    EXPECT_EQ(m_log.linesWith("is refused: it is sequential and has more scans than its 4 components").size(), 1u);
}

TEST_F(PicturesTest, OnlyAPictureOfAUsableSizeIsDecodedAndItsHeaderSaysSoFirst) {
    const std::string png = pngOfWidth(8);
    const std::pair<std::string, int> cases[] = {
        {png, 8},
        {jpegOfWidth(8), 8},
        {blackPngOfSide(kMostPictureSide), kMostPictureSide},
        {blackPngOfSide(kMostPictureSide + 1), 0},
        {blackPngOfSide(8000), 0},
        {jpegClaiming(8000), 0},
        // Other kinds do not say their size before their pixels, or not in one place.
        {bmpOfWidth(8), 0},
        {png.substr(0, 20), 0},
        {"GIF89a", 0},
        {"", 0},
    };
    for (const auto& [bytes, width] : cases) {
        SCOPED_TRACE(bytes.substr(0, 4));
        const std::optional<Image> image = DecodePicture(bytes);
        EXPECT_EQ(image ? image->getWidth() : 0, width);
    }
    EXPECT_EQ(m_log.linesWith("8000 x 8000 pixels is refused").size(), 2u);
}

TEST_F(PicturesTest, APictureForARowComesNoLargerThanARowShowsItEachPixelTheAverageOfWhatItCovers) {
    constexpr Rgba kRed{255, 0, 0, 255};
    constexpr Rgba kWhite{255, 255, 255, 255};
    constexpr Rgba kBlack{0, 0, 0, 255};
    constexpr int kSide = kMostPictureSide;
    constexpr int kShown = kMostShownPictureSide;
    // Red columns between clear ones, which must blend to half-clear red, not to a darker one.
    Image stripes(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 1; x < kSide; x += 2) {
            stripes.row(y)[x] = kRed;
        }
    }
    // A white picture with a black left half, whose edge must stay as sharp as the shrunk size can show it.
    Image halves(kSide, kSide / 2, kWhite);
    halves.paste(Image(kSide / 2, kSide / 2, kBlack), 0, 0);
    struct Case {
        Image source;
        int width;
        int height;
        std::vector<std::pair<Point, Rgba>> pixels;
    };
    const Case cases[] = {
        {stripes, kShown, kShown, {{{0, 0}, {255, 0, 0, 128}}, {{kShown - 1, kShown - 1}, {255, 0, 0, 128}}}},
        {halves, kShown, kShown / 2, {{{kShown / 2 - 1, 0}, kBlack}, {{kShown / 2, kShown / 4}, kWhite}}},
        {Image(600, 300, kRed), kShown, kShown / 2, {{{kShown - 1, kShown / 2 - 1}, kRed}}},
        {Image(1, kSide, kRed), 1, kShown, {{{0, kShown - 1}, kRed}}},
        {Image(kShown, 200, kWhite), kShown, 200, {{{0, 0}, kWhite}}},
    };
    for (const auto& [source, width, height, pixels] : cases) {
        SCOPED_TRACE(fmt::format("{} x {}", source.getWidth(), source.getHeight()));
        const TempFolder folder;
        ASSERT_TRUE(source.savePng(folder.path() / "picture.png"));
        std::optional<Image> shown;
        DecodePictureLater(folder.read("picture.png"), {kMostShownPictureSide, kMostShownPictureSide},
                           [&](std::optional<Image> image) { shown = std::move(image); });
        awaitReplies();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getWidth(), width);
        EXPECT_EQ(shown->getHeight(), height);
        for (const auto& [at, colour] : pixels) {
            const Rgba pixel = shown->at(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_EQ(fmt::format("{} {} {} {}", pixel.r, pixel.g, pixel.b, pixel.a),
                      fmt::format("{} {} {} {}", colour.r, colour.g, colour.b, colour.a));
        }
    }
}

TEST_F(PicturesTest, AFetchedPictureIsJudgedByItsStatusAndItsDecodeWhateverWordsItHolds) {
    CannedServer server;
    const std::pair<std::string, std::string> pictures[] = {
        {"png", withTextChunk(pngOfWidth(8), "no error here")},
        {"jpeg", withComment(jpegOfWidth(8), "error-free")},
    };
    for (const auto& [name, bytes] : pictures) {
        SCOPED_TRACE(name);
        ASSERT_EQ(DecodePicture(bytes)->getWidth(), 8);
        server.reply({bytes});
        int width = 0;
        FetchShownPicture(server.url() + "/" + name,
                          [&](const Image* image) { width = image ? image->getWidth() : -1; });
        awaitReplies();
        EXPECT_EQ(width, 8);
    }
}

TEST_F(PicturesTest, ThePicturesThatCameForNobodyKeepTheirBytesWithin32MBAndTheOldestAreFetchedAgain) {
    // The most that README says such bytes take, and pictures of nearly the largest size taken, 16 of which fit.
    constexpr std::size_t kMostKeptBytes = std::size_t{32} << 20;
    constexpr std::size_t kPictureBytes = kMostPictureBytes - 1024;
    constexpr int kFitting = kMostKeptBytes / kMostPictureBytes;
    constexpr int kPictures = kFitting + 2;
    CannedServer server;
    server.reply({std::string(kPictureBytes, 'x')});
    const auto url = [&](int number) { return fmt::format("{}/{}", server.url(), number); };
    for (int number = 1; number <= kPictures; ++number) {
        FetchShownPicture(
            url(number), [](const Image*) {}, [] { return false; });
        awaitReplies();
    }
    server.takeRequests();

    for (int number = 1; number <= kPictures; ++number) {
        FetchShownPicture(url(number), [](const Image*) {});
    }
    awaitReplies();
    EXPECT_THAT(server.takeRequests(), testing::UnorderedElementsAre("GET /1", "GET /2"));
}

TEST_F(PicturesTest, ExactlyTheLast512AddressesRefusedForWhatTheyHoldAreAnsweredWithoutAFetch) {
    // As README says, whatever the bounds of the replies kept elsewhere.
    constexpr int kMostRefused = 512;
    CannedServer server;
    server.reply({"no picture"});
    const auto url = [&](int number) { return fmt::format("{}/{}", server.url(), number); };
    const auto fetch = [&](int number) {
        FetchShownPicture(url(number), [](const Image* image) { EXPECT_FALSE(image); });
    };
    // One at a time, so that no request waits behind the others long enough to fail on a busy machine.
    for (int number = 1; number <= kMostRefused + 1; ++number) {
        fetch(number);
        awaitReplies();
    }
    server.takeRequests();

    for (int number = kMostRefused + 1; number >= 1; --number) {
        fetch(number);
    }
    awaitReplies();
    EXPECT_THAT(server.takeRequests(), testing::ElementsAre("GET /1"));
}

TEST_F(PicturesTest, APictureIsKeptApartFromTheAssetsWhateverItsKey) {
    for (const bool isPictureFirst : {true, false}) {
        const char* asset = isPictureFirst ? "icon.png" : "gear_2.png";
        const Texture* assetsTexture = isPictureFirst ? nullptr : Sprite::create(asset)->getTexture();
        const Sprite* picture = SpriteOfPicture(*DecodePicture(pngOfWidth(8)), asset);
        if (isPictureFirst) assetsTexture = Sprite::create(asset)->getTexture();

        EXPECT_EQ(picture->getContentSize().width, 8);
        EXPECT_NE(picture->getTexture(), assetsTexture);
        EXPECT_EQ(TextureCache::instance().find(asset), assetsTexture);
        EXPECT_EQ(SpriteOfPicture(*DecodePicture(pngOfWidth(4)), asset)->getTexture(), picture->getTexture());
    }
}

}  // namespace
