#include "services/Pictures.h"

#include <SDL_image.h>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/services/ServicesTest.h"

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

class PicturesTest : public ServicesTest {};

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

TEST_F(PicturesTest, APictureIsKeptApartFromTheAssetsWhateverItsKey) {
    for (const bool isPictureFirst : {true, false}) {
        const char* asset = isPictureFirst ? "icon.png" : "gear_2.png";
        const Texture* assetsTexture = isPictureFirst ? nullptr : Sprite::create(asset)->getTexture();
        const Sprite* picture = SpriteFromPicture(pngOfWidth(8), asset);
        if (isPictureFirst) assetsTexture = Sprite::create(asset)->getTexture();

        EXPECT_EQ(picture->getContentSize().width, 8);
        EXPECT_NE(picture->getTexture(), assetsTexture);
        EXPECT_EQ(TextureCache::instance().find(asset), assetsTexture);
        EXPECT_EQ(SpriteFromPicture(pngOfWidth(4), asset)->getTexture(), picture->getTexture());
    }
}

}  // namespace
