/*
 * Shows a picture named by a friend's identifier or an address, from a cache if possible and
 * otherwise through a fetch. Both kinds go through Load(), which records the resource, and their
 * answers meet again in Receive(), which drops any that no longer match it. Requests hold the
 * sprite weakly, so it may go at any time. The placeholder's size serves as the frame for whatever
 * picture follows.
 */
#include "ui/WebSprite.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "services/BubblesClient.h"
#include "ui/WebSpriteCache.h"

using namespace engine;

namespace {

constexpr float kSpinnerTurnSeconds = 0.2f;

/// The middle of a picture in the frame's shape, as large as the picture allows, so that a picture of another shape
/// fills the frame without being stretched, as a phone shows a profile picture. Measured from the picture's top left.
Rect MiddleOf(Size picture, Size frame) {
    // Written as a negated test so that a size that is not a number also ends here, with the whole
    // picture, before anything is divided by it.
    if (!(frame.width > 0 && frame.height > 0 && picture.width > 0 && picture.height > 0)) return {{}, picture};
    // The smaller ratio is the largest part that still fits: a 200 by 100 picture for a 50 by 50
    // frame gives min(4, 2) = 2, a part of 100 by 100, starting at x 50 and y 0.
    const float scale = std::min(picture.width / frame.width, picture.height / frame.height);
    const Size part = frame * scale;
    return {(picture.width - part.width) / 2, (picture.height - part.height) / 2, part.width, part.height};
}

}  // namespace

WebSprite* WebSprite::createWithFriendId(const std::string& friendId, float scaleX, float scaleY,
                                         LoadedCallback onLoaded) {
    auto* sprite = makeAutoreleased<WebSprite>(scaleX, scaleY, std::move(onLoaded));
    sprite->initWithFriendId(friendId);
    return sprite;
}

WebSprite* WebSprite::createWithUrl(const std::string& url, float scaleX, float scaleY, LoadedCallback onLoaded) {
    auto* sprite = makeAutoreleased<WebSprite>(scaleX, scaleY, std::move(onLoaded));
    sprite->initWithUrl(url);
    return sprite;
}

WebSprite::WebSprite(float scaleX, float scaleY, LoadedCallback onLoaded)
    : m_fScaleX(scaleX), m_fScaleY(scaleY), m_fnLoaded(std::move(onLoaded)) {
    // Needed even when the picture is already cached: showTexture() takes its frame from the
    // content size that the placeholder sets here.
    showLoading();
}

void WebSprite::showLoading() {
    initWithFile(kPlaceholderImage);
    setScale(m_fScaleX, m_fScaleY);

    // Loading can start again on the same sprite, and this keeps a second gear from being laid
    // over the first.
    RemoveSpinner();
    Sprite* spinner = Sprite::create("gear_2.png");
    spinner->setPosition(getContentSize().centre());
    spinner->runAction(repeatForever(rotateBy(kSpinnerTurnSeconds, 360)));
    addChild(spinner, 0, kSpinnerTag);
}

void WebSprite::showTexture(Texture* texture) {
    RemoveSpinner();
    setTexture(texture);
    if (texture) {
        // The frame is read before the texture rectangle changes and put back afterwards, so the
        // sprite's size does not drift to that of each picture it shows.
        const Size frame = getContentSize();
        setTextureRect(MiddleOf(texture->getContentSize(), frame));
        setContentSize(frame);
    }
    setScale(m_fScaleX, m_fScaleY);
}

void WebSprite::RemoveSpinner() {
    removeChild(getChildByTag(kSpinnerTag));
}

void WebSprite::initWithFriendId(const std::string& friendId) {
    const auto answer = [self = WeakPtr(this), friendId](Sprite* picture) {
        // The strong reference lasts for the whole callback, since the listener told at its end
        // may let go of the sprite.
        if (const RefPtr<WebSprite> sprite = self.get()) sprite->facebookCallback(picture, friendId);
    };
    // Capturing by reference is enough here because Load() runs this function before it returns,
    // or not at all.
    Load(friendId, [&](IsPictureWanted isPictureWanted) {
        BubblesClient::getInstance()->fbGetFriendProfileImage(friendId, fbEProfileImageType::Square, answer,
                                                              std::move(isPictureWanted));
    });
}

void WebSprite::initWithUrl(const std::string& url) {
    const auto answer = [self = WeakPtr(this), url](const Image* image) {
        if (const RefPtr<WebSprite> sprite = self.get()) sprite->urlCallback(image, url);
    };
    Load(url, [&](IsPictureWanted isPictureWanted) {
        BubblesClient::getInstance()->buGetImageFromUrl(url, answer, std::move(isPictureWanted));
    });
}

bool WebSprite::isPictureWanted(const std::string& resource) const {
    return (getParent() || m_bSendingRequest) && resource == m_sResource;
}

void WebSprite::Load(const std::string& resource, const std::function<void(IsPictureWanted isPictureWanted)>& fetch) {
    // Set before the fetch, so that an answer given within the call matches, and a late answer for
    // an earlier resource is refused.
    m_sResource = resource;
    if (Texture* cached = FindKept(resource)) {
        showTexture(cached);
        if (m_fnLoaded) m_fnLoaded(resource);
        return;
    }
    showLoading();
    // An answer within the fetch can run the listener, which may release the last other reference,
    // and m_bSendingRequest is still written after that.
    const RefPtr<WebSprite> keptAlive = this;
    m_bSendingRequest = true;
    // The resource is copied along with the weak pointer, so each request keeps asking about its
    // own resource after the sprite has moved on to another.
    fetch([self = WeakPtr(this), resource] {
        const WebSprite* sprite = self.get();
        return sprite && sprite->isPictureWanted(resource);
    });
    m_bSendingRequest = false;
}

void WebSprite::facebookCallback(Sprite* picture, const std::string& resource) {
    Receive(picture ? picture->getTexture() : nullptr, resource);
}

Texture* WebSprite::FindKept(const std::string& resource) {
    WebSpriteCache& cache = *WebSpriteCache::getInstance();
    if (Texture* cached = cache.get(resource)) return cached;
    // A picture that came after every sprite that asked for it had gone, and that no other sprite has shown since.
    Texture* kept = TextureCache::instance().findPicture(resource);
    // Puts the key back, so that the next lookup is answered by the small cache.
    if (kept) cache.put(resource, kept);
    return kept;
}

void WebSprite::urlCallback(const Image* image, const std::string& resource) {
    // The picture enters the texture cache before Receive() decides whether this sprite wants it,
    // so one that comes too late can still be found by FindKept().
    Receive(image ? TextureCache::instance().addPicture(*image, resource) : nullptr, resource);
}

void WebSprite::Receive(Texture* texture, const std::string& resource) {
    // An unwanted answer does not reach the listener either. For a sprite switched from A to B,
    // A's answer ends here and only B's is reported.
    if (!isPictureWanted(resource)) return;

    if (texture) {
        WebSpriteCache::getInstance()->put(resource, texture);
        showTexture(texture);
    } else {
        RemoveSpinner();
    }
    // Comes last because the listener may give the sprite another resource, which must not be
    // overwritten by the steps above.
    if (m_fnLoaded) m_fnLoaded(resource);
}
