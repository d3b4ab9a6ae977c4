#include "services/Pictures.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/DecodingWorker.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "services/ReplyCache.h"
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
                        IsPictureWanted isPictureWanted) {
    // A picture that is too large is refused in its turn, as any other, with none of its bytes held meanwhile.
    const std::size_t size = bytes.size();
    const bool isTooLarge = IsTooLarge(bytes);
    if (isTooLarge) bytes = std::string();
    // The image is made no larger than it is shown on the worker's thread too.
    const auto readShown = [mostShown, size, isTooLarge](std::string_view file) {
        if (isTooLarge) return RefuseTooLarge(size);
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
        std::move(isPictureWanted));
}

namespace {

/// One picture being fetched and decoded, and everyone who has asked for it meanwhile.
struct PictureFetch {
    struct Taker {
        std::function<void(const Image* image)> callback;
        IsPictureWanted isPictureWanted;
    };
    std::vector<Taker> takers;

    bool isPictureWanted() const {
        return std::ranges::any_of(
            takers, [](const Taker& taker) { return !taker.isPictureWanted || taker.isPictureWanted(); });
    }
};

/// The fetches under way, by address. Each is held by the callbacks of its request or of its decode alone, so one that
/// the game's shutting down has dropped is gone from here too.
using PictureFetches = std::map<std::string, std::weak_ptr<PictureFetch>, std::less<>>;

/// Sixteen of the largest pictures taken, as many as wait to be decoded at most: more than a screen's rows ask for.
constexpr std::size_t kMostUndecodedBytes = std::size_t{32} << 20;
/// Addresses of any length that a host may name, and far more than the rows of every screen.
constexpr std::size_t kMostRefusedAddressBytes = std::size_t{1} << 20;

/// What is known of pictures by address, so that none is fetched twice for nothing: the bytes of those that came when
/// nobody waited for them any more, to be decoded when a screen next asks, and the addresses of those refused for what
/// they hold, which the same bytes would be again. Each lets go of its oldest past its bounds.
struct KeptPictures {
    ReplyCache undecoded{ReplyCache::kMostReplies, kMostUndecodedBytes};
    ReplyCache refused{ReplyCache::kMostReplies, kMostRefusedAddressBytes};
};

void Answer(const std::string& url, const std::shared_ptr<PictureFetch>& fetch, const Image* image) {
    PictureFetches& fetches = immortal<PictureFetches>();
    if (const auto entry = fetches.find(url); entry != fetches.end() && entry->second.lock() == fetch) {
        fetches.erase(entry);
    }
    for (const PictureFetch::Taker& taker : std::exchange(fetch->takers, {})) {
        taker.callback(image);
    }
}

/// The picture at `url` is answered with null from now on: the bytes that it holds are refused, as they would be again.
void KeepRefused(const std::string& url) {
    immortal<KeptPictures>().refused.keep(url, "");
}

/// Runs on the decoding worker's thread, as ReadPicture() does.
DecodedPicture ReadShownPicture(std::string_view bytes) {
    DecodedPicture picture = ReadPicture(bytes);
    if (picture.image) picture.image->shrinkToFit(kMostShownPictureSide);
    return picture;
}

/// Keeps what the picture's end tells of it for whoever asks next, and answers those who asked.
void Settle(const std::string& url, const std::shared_ptr<PictureFetch>& fetch, DecodedPicture picture) {
    KeptPictures& kept = immortal<KeptPictures>();
    if (!picture.undecodedBytes.empty()) {
        kept.undecoded.keep(url, std::move(picture.undecodedBytes));
    } else if (!picture.failure.empty()) {
        KeepRefused(url);
    }
    const std::optional<Image> image = Take(std::move(picture));
    Answer(url, fetch, image ? &*image : nullptr);
}

void DecodeShown(const std::string& url, const std::shared_ptr<PictureFetch>& fetch, std::string bytes) {
    DecodingWorker::instance().decode(
        std::move(bytes), ReadShownPicture,
        [url, fetch](DecodedPicture picture) { Settle(url, fetch, std::move(picture)); },
        [fetch] { return fetch->isPictureWanted(); });
}

}  // namespace

void FetchShownPicture(const std::string& url, std::function<void(const Image* image)> callback,
                       IsPictureWanted isPictureWanted) {
    KeptPictures& kept = immortal<KeptPictures>();
    if (kept.refused.find(url)) return callback(nullptr);
    PictureFetches& fetches = immortal<PictureFetches>();
    std::erase_if(fetches, [](const auto& entry) { return entry.second.expired(); });
    if (const std::shared_ptr<PictureFetch> underWay = fetches[url].lock()) {
        underWay->takers.push_back({std::move(callback), std::move(isPictureWanted)});
        return;
    }
    const auto fetch = std::make_shared<PictureFetch>();
    fetch->takers.push_back({std::move(callback), std::move(isPictureWanted)});
    fetches[url] = fetch;
    if (std::optional<std::string> bytes = kept.undecoded.take(url)) return DecodeShown(url, fetch, std::move(*bytes));

    const auto onReply = [url, fetch](const std::string& reply, bool error) {
        if (error) return Answer(url, fetch, nullptr);
        // A reply that nobody waits for any more is kept as it came, for whoever asks for it next, and costs no
        // decode meanwhile.
        if (!fetch->isPictureWanted()) {
            immortal<KeptPictures>().undecoded.keep(url, reply);
            return Answer(url, fetch, nullptr);
        }
        DecodeShown(url, fetch, reply);
    };
    RequestWrapper::sendRequestForFile(url, onReply, kMostPictureBytes, [url] { KeepRefused(url); });
}

void ForgetKeptPictures() {
    KeptPictures& kept = immortal<KeptPictures>();
    kept.undecoded.clear();
    kept.refused.clear();
}

Sprite* SpriteOfPicture(const Image& image, std::string_view key) {
    TextureCache& textures = TextureCache::instance();
    Texture* texture = textures.findPicture(key);
    return Sprite::createWithTexture(texture ? texture : textures.addPicture(image, key));
}
