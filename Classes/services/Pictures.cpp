#include "services/Pictures.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/DecodingWorker.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

/// The longest reason for a refusal that the log takes from a decoder.
constexpr std::size_t kMostLoggedReasonBytes = 200;

DecodedPicture Refuse(std::string_view reason) {
    return {std::nullopt,
            fmt::format("A picture from outside is refused: {}", escapeForLog(reason, kMostLoggedReasonBytes))};
}

/// Runs on the decoding worker's thread, and so logs nothing: a refusal comes back as the line for the log.
DecodedPicture ReadPicture(std::string_view bytes) {
    try {
        PictureDecoder decoder(bytes);
        const std::optional<PictureHeader> header = decoder.readHeader();
        if (!header) return Refuse(decoder.getFailure());
        if (header->width > kMostPictureSide || header->height > kMostPictureSide) {
            return {std::nullopt, fmt::format("A {} of {} x {} pixels is refused: it has more than {} on a side",
                                              nameOf(header->format), header->width, header->height, kMostPictureSide)};
        }
        std::optional<Image> image = decoder.decode();
        if (!image) return Refuse(decoder.getFailure());
        return {std::move(image), ""};
    } catch (const std::exception&) {
        return {};
    }
}

/// ReadPicture, and then the image made no larger than it is shown, on the worker's thread too.
DecodedPicture ReadShownPicture(std::string_view bytes) {
    DecodedPicture picture = ReadPicture(bytes);
    if (picture.image) picture.image->shrinkToFit(kMostShownPictureSide);
    return picture;
}

std::optional<Image> Take(DecodedPicture picture) {
    if (!picture.failure.empty()) logWarning("{}", picture.failure);
    return std::move(picture.image);
}

}  // namespace

std::optional<Image> DecodePicture(std::string_view bytes) {
    return Take(ReadPicture(bytes));
}

void DecodePictureLater(std::string bytes, std::function<void(std::optional<Image> image)> callback) {
    DecodingWorker::instance().decode(
        std::move(bytes), ReadShownPicture,
        [callback = std::move(callback)](DecodedPicture picture) { callback(Take(std::move(picture))); });
}

Sprite* SpriteOfPicture(Image image, std::string_view key) {
    return Sprite::createWithTexture(TextureCache::instance().addPicture(std::move(image), key));
}

Sprite* SpriteFromPicture(std::string_view bytes, std::string_view key) {
    std::optional<Image> image = DecodePicture(bytes);
    return image ? SpriteOfPicture(std::move(*image), key) : nullptr;
}
