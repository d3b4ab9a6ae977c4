#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "services/Pictures.h"

/// A picture from the network. A placeholder with a turning gear stands in until it arrives, and stays, without the
/// gear, if it cannot be had. The picture is drawn at the placeholder's size, its middle filling the placeholder's
/// frame when it is of another shape.
class WebSprite : public engine::Sprite {
public:
    /// Told of the user identifier or address once its fetch has ended, well or not. It may be empty.
    using LoadedCallback = std::function<void(const std::string& resource)>;

    static constexpr const char* kPlaceholderImage = "facebook_profile.png";
    static constexpr int kSpinnerTag = 10001;

    static WebSprite* createWithFriendId(const std::string& friendId, float scaleX, float scaleY,
                                         LoadedCallback onLoaded);
    static WebSprite* createWithUrl(const std::string& url, float scaleX, float scaleY, LoadedCallback onLoaded);
    WebSprite(float scaleX, float scaleY, LoadedCallback onLoaded);

    void replaceResourceWithFriendId(const std::string& friendId) { initWithFriendId(friendId); }
    void replaceResourceWithUrl(const std::string& url) { initWithUrl(url); }
    const std::string& getLoadedResource() const { return m_sResource; }

    void showLoading();
    void showTexture(engine::Texture* texture);

private:
    void initWithFriendId(const std::string& friendId);
    void initWithUrl(const std::string& url);
    void facebookCallback(engine::Sprite* picture, const std::string& resource);
    void urlCallback(const engine::Image* image, const std::string& resource);

    /// Whether a picture of `resource` that comes now is shown: the sprite is on a screen, or is being made and asks
    /// for it, and shows that resource still. An answer that it does not want is let go.
    bool isPictureWanted(const std::string& resource) const;
    /// The picture of the resource, wherever it is kept: null when it has to be fetched.
    static engine::Texture* FindKept(const std::string& resource);
    /// Shows the resource from where it is kept, or else runs `fetch`, with isPictureWanted() for it, which the fetch
    /// may outlive the sprite to ask: a sprite that is gone wants nothing.
    void Load(const std::string& resource, const std::function<void(IsPictureWanted isPictureWanted)>& fetch);
    void Receive(engine::Texture* texture, const std::string& resource);
    void RemoveSpinner();

    float m_fScaleX;
    float m_fScaleY;
    std::string m_sResource;
    LoadedCallback m_fnLoaded;
    /// A request that cannot be made is answered within the call, before a new sprite can have a parent.
    bool m_bSendingRequest = false;
};
