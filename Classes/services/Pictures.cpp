#include "services/Pictures.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/DecodingWorker.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "services/RequestWrapper.h"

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

std::optional<Image> Take(DecodedPicture picture) {
    if (!picture.failure.empty()) logWarning("{}", picture.failure);
    return std::move(picture.image);
}

/// Bytes that come from the Java side have passed no download's cap, so it is checked here for every picture.
bool IsTooLarge(std::string_view bytes) {
    return bytes.size() > kMostPictureBytes;
}

DecodedPicture RefuseTooLarge(std::size_t bytes) {
    return {std::nullopt,
            fmt::format("A picture of {} bytes is refused: it has more than {}", bytes, kMostPictureBytes)};
}

}  // namespace

std::optional<Image> DecodePicture(std::string_view bytes) {
    return Take(IsTooLarge(bytes) ? RefuseTooLarge(bytes.size()) : ReadPicture(bytes));
}

void DecodePictureLater(std::string bytes, Size mostShown, std::function<void(std::optional<Image> image)> callback,
                        IsPictureWanted isWanted) {
    // A picture that is too large is refused in its turn, as any other, with none of its bytes held meanwhile.
    const std::size_t size = bytes.size();
    if (IsTooLarge(bytes)) bytes = std::string();
    // The image is made no larger than it is shown on the worker's thread too.
    const auto readShown = [mostShown, size](std::string_view file) {
        if (size > kMostPictureBytes) return RefuseTooLarge(size);
        DecodedPicture picture = ReadPicture(file);
        if (Image* image = picture.image ? &*picture.image : nullptr) {
            const auto width = static_cast<float>(image->getWidth());
            const auto height = static_cast<float>(image->getHeight());
            const float scale = std::min({1.f, mostShown.width / width, mostShown.height / height});
            image->shrinkToFit(static_cast<int>(std::lround(std::max(width, height) * scale)));
        }
        return picture;
    };
    DecodingWorker::instance().decode(
        std::move(bytes), readShown,
        [callback = std::move(callback)](DecodedPicture picture) { callback(Take(std::move(picture))); },
        std::move(isWanted));
}

namespace {

/// One picture being fetched and decoded, and everyone who has asked for it meanwhile.
struct PictureFetch {
    struct Taker {
        std::function<void(const Image* image)> callback;
        IsPictureWanted isWanted;
    };
    std::vector<Taker> takers;

    bool isWanted() const {
        return std::ranges::any_of(takers, [](const Taker& taker) { return !taker.isWanted || taker.isWanted(); });
    }
};

/// The fetches under way, by address. Each is held by the callbacks of its request or of its decode alone, so one that
/// the game's shutting down has dropped is gone from here too.
using PictureFetches = std::map<std::string, std::weak_ptr<PictureFetch>, std::less<>>;

void Answer(const std::string& url, const std::shared_ptr<PictureFetch>& fetch, const Image* image) {
    PictureFetches& fetches = immortal<PictureFetches>();
    if (const auto entry = fetches.find(url); entry != fetches.end() && entry->second.lock() == fetch) {
        fetches.erase(entry);
    }
    for (const PictureFetch::Taker& taker : std::exchange(fetch->takers, {})) {
        taker.callback(image);
    }
}

}  // namespace

void FetchShownPicture(const std::string& url, std::function<void(const Image* image)> callback,
                       IsPictureWanted isWanted) {
    PictureFetches& fetches = immortal<PictureFetches>();
    std::erase_if(fetches, [](const auto& entry) { return entry.second.expired(); });
    if (const std::shared_ptr<PictureFetch> underWay = fetches[url].lock()) {
        underWay->takers.push_back({std::move(callback), std::move(isWanted)});
        return;
    }
    const auto fetch = std::make_shared<PictureFetch>();
    fetch->takers.push_back({std::move(callback), std::move(isWanted)});
    fetches[url] = fetch;

    const auto onReply = [url, fetch](const std::string& reply, bool error) {
        // A reply that nobody waits for any more is dropped here, before it costs a copy or a decode.
        if (error || !fetch->isWanted()) return Answer(url, fetch, nullptr);
        DecodePictureLater(
            reply, {kMostShownPictureSide, kMostShownPictureSide},
            [url, fetch](std::optional<Image> image) { Answer(url, fetch, image ? &*image : nullptr); },
            [fetch] { return fetch->isWanted(); });
    };
    RequestWrapper::sendRequest(url, onReply, false, HttpMethod::Get, {}, false, kMostPictureBytes);
}

Sprite* SpriteOfPicture(const Image& image, std::string_view key) {
    TextureCache& textures = TextureCache::instance();
    Texture* texture = textures.findPicture(key);
    return Sprite::createWithTexture(texture ? texture : textures.addPicture(image, key));
}
