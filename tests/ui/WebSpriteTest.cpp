/*
 * Runs sprites that load their picture over the network against a local server with canned
 * replies, once with friend ids and once with URLs. A typical test sets a reply, adds a sprite,
 * waits for the replies, then reads the spinner, the texture, the callbacks logged in m_loaded and
 * the requests the server took. Pictures stay in memory between sprites, so a test that needs a
 * fresh fetch uses a new name or first crowds the old picture out. The last test tries the
 * eviction rule of the small cache alone.
 */
#include "ui/WebSprite.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "services/Pictures.h"
#include "tests/engine/render/RenderTest.h"
#include "tests/support/CannedServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"
#include "ui/WebSpriteCache.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

WebSpriteCache& Cache() {
    return *WebSpriteCache::getInstance();
}

Texture* AnyTexture() {
    return Texture::createWithImage(Image(4, 4));
}

bool IsLoading(const WebSprite& sprite) {
    return sprite.getChildByTag(WebSprite::kSpinnerTag) != nullptr;
}

/// The bytes of a PNG file of a picture of that size.
std::string PngOfSize(Size size) {
    const TempFolder folder;
    const Image image(static_cast<int>(size.width), static_cast<int>(size.height), {200, 40, 40, 255});
    EXPECT_TRUE(image.savePng(folder.path() / "picture.png"));
    return folder.read("picture.png");
}

enum class Source { FriendId, Url };

class WebSpriteTest : public EngineTest, public testing::WithParamInterface<Source> {
protected:
    WebSpriteTest() {
        // The server speaks HTTPS with a certificate of its own, so the client is given that file
        // to check it against. Members are initialised before this body runs, so m_server is ready
        // here.
        HttpClient::instance().setSettings({.caFile = m_server.certificateFile()});
        // Tests that set no reply of their own are answered with this icon.
        m_server.reply({FileSystem::instance().read("icon.png").value()});
    }

    std::string Resource(const std::string& name) {
        return GetParam() == Source::Url ? m_server.url() + "/" + name : name;
    }

    WebSprite* Create(const std::string& resource) {
        const auto create = GetParam() == Source::Url ? WebSprite::createWithUrl : WebSprite::createWithFriendId;
        // The callback logs the resource for failed loads as well as good ones, so m_loaded shows
        // which loads ended and in what order.
        return create(resource, 2, 3, [this](const std::string& loaded) { m_loaded.push_back(loaded); });
    }

    WebSprite* Add(const std::string& resource) {
        WebSprite* sprite = Create(resource);
        m_parent->addChild(sprite);
        return sprite;
    }

    void Replace(WebSprite& sprite, const std::string& resource) {
        GetParam() == Source::Url ? sprite.replaceResourceWithUrl(resource)
                                  : sprite.replaceResourceWithFriendId(resource);
    }

    /// Fills the budget of pictures with others, a frame at a time, so that each is let go when nothing shows it.
    void CrowdOutPictures() {
        constexpr int kSide = 512;
        // The division rounds down to the number of pictures that fit, and the <= in the loop adds
        // one more, so the budget is always exceeded.
        constexpr std::size_t kFitting = TextureCache::kPictureBudgetBytes / (kSide * kSide * sizeof(Rgba));
        for (std::size_t i = 0; i <= kFitting; ++i) {
            // m_crowd goes on counting from one call to the next, so a second call adds new
            // pictures instead of naming those of the first.
            TextureCache::instance().addPicture(Image(kSide, kSide), fmt::format("crowd {}", m_crowd++));
            drainAutoreleasePool();
        }
    }

    CannedServer m_server{LoopbackServer::Scheme::Https};
    // A friend id carries no address, so its host is pointed at the canned server. This member
    // must stay below m_server, whose address it reads.
    ScopedSetting m_host{"QUILLET_GRAPH_HOST", m_server.url()};
    Node* m_parent = show(Node::create());
    std::vector<std::string> m_loaded;
    int m_crowd = 0;
};

TEST_P(WebSpriteTest, APictureIsFetchedOnceAndShownInThePlaceholdersFrame) {
    const std::string resource = Resource("ann");
    const WebSprite* first = Add(resource);
    const Rect frame = first->getBoundingBox();
    EXPECT_TRUE(IsLoading(*first));

    awaitReplies();
    EXPECT_FALSE(IsLoading(*first));
    EXPECT_EQ(first->getTexture()->getContentSize(), Size(256, 256));
    EXPECT_EQ(first->getBoundingBox(), frame);

    // A picture already in memory is set during creation. Without a parent or a wait, this sprite
    // has no spinner and has made its callback, so m_loaded holds the name twice for a single
    // request.
    const WebSprite* second = Create(resource);
    EXPECT_FALSE(IsLoading(*second));
    EXPECT_EQ(second->getTexture(), first->getTexture());
    EXPECT_EQ(second->getBoundingBox(), frame);
    EXPECT_THAT(m_loaded, ElementsAre(resource, resource));
    awaitReplies();
    EXPECT_THAT(m_server.takeRequests(), SizeIs(1));
}

TEST_P(WebSpriteTest, APictureOfAnotherShapeFillsTheFrameWithItsMiddleUnstretched) {
    // The part of the picture shown, in the shares of its width and height from its top left.
    const std::pair<Size, Rect> cases[] = {
        {{400, 200}, {0.25f, 0, 0.5f, 1}},
        {{200, 400}, {0, 0.25f, 1, 0.5f}},
        {{300, 300}, {0, 0, 1, 1}},
    };
    int pictures = 0;
    // A 400 by 200 picture in a square frame keeps its full height and the middle 200 of its
    // width, which starts at 0.25 and has a share of 0.5.
    for (const auto& [size, middle] : cases) {
        SCOPED_TRACE(fmt::format("{} x {}", size.width, size.height));
        m_server.reply({PngOfSize(size)});
        WebSprite* sprite = Add(Resource(fmt::format("ann{}", ++pictures)));
        const Size frame = sprite->getContentSize();
        ASSERT_EQ(frame.width, frame.height) << "the placeholder is square";
        awaitReplies();
        ASSERT_FALSE(IsLoading(*sprite));

        const Drawing drawing(sprite);
        ASSERT_THAT(drawing.quads, SizeIs(1));
        const Quad& quad = drawing.quads[0];
        EXPECT_EQ(sprite->getContentSize(), frame);
        // Corner 3 is the top left of the part shown and corner 1 its bottom right, so for the 400
        // by 200 picture they read 0.25, 0 and 0.75, 1.
        EXPECT_THAT(quad[3].texCoord, IsAt(middle.origin));
        EXPECT_THAT(quad[1].texCoord, IsAt(middle.origin + Point(middle.size.width, middle.size.height)));
    }
}

TEST_P(WebSpriteTest, AFailureStopsTheGearAndHoldsNothing) {
    int replies = 0;
    for (const CannedServer::Reply& reply : {CannedServer::Reply{"no picture"}, {"", 500}, {.isDropped = true}}) {
        // Each of its own, since a refused picture is not asked for again.
        const std::string resource = Resource(fmt::format("bob{}", ++replies));
        m_server.reply(reply);
        WebSprite* sprite = Add(resource);
        const Texture* placeholder = sprite->getTexture();
        awaitReplies();
        EXPECT_FALSE(IsLoading(*sprite));
        EXPECT_EQ(sprite->getTexture(), placeholder);
        // The one reference left is the parent's; a request that has ended must not go on holding
        // the sprite.
        EXPECT_EQ(sprite->getReferenceCount(), 1);
        // The exchange empties the log, so each round sees only its own callback.
        EXPECT_THAT(std::exchange(m_loaded, {}), ElementsAre(resource));
    }
    EXPECT_FALSE(IsLoading(*Create("")));
}

TEST_P(WebSpriteTest, APictureRefusedForWhatItHoldsIsAskedForOnceAndOneWhoseRequestFailedAtEveryVisit) {
    constexpr int kVisits = 3;
    const std::string icon = FileSystem::instance().read("icon.png").value();
    // Bytes that arrive but cannot be used, such as half a PNG or one byte more than
    // kMostPictureBytes, are remembered as refused, so three visits make one request. An error 500
    // or a dropped connection does not condemn the picture, even when the 500 carries a whole
    // icon, so each visit asks again.
    const std::pair<CannedServer::Reply, int> cases[] = {
        {{"no picture"}, 1},    {{icon.substr(0, icon.size() / 2)}, 1}, {{std::string(kMostPictureBytes + 1, 'x')}, 1},
        {{icon, 500}, kVisits}, {{.isDropped = true}, kVisits},
    };
    int replies = 0;
    for (const auto& [reply, requests] : cases) {
        const std::string resource = Resource(fmt::format("bob{}", ++replies));
        m_server.reply(reply);
        for (int visit = 0; visit < kVisits; ++visit) {
            WebSprite* sprite = Add(resource);
            awaitReplies();
            EXPECT_FALSE(IsLoading(*sprite));
            m_parent->removeChild(sprite);
        }
        EXPECT_THAT(m_server.takeRequests(), SizeIs(requests)) << "reply " << replies;
        // The callback comes at every visit, also at those that sent no request.
        EXPECT_THAT(std::exchange(m_loaded, {}), SizeIs(kVisits));
    }
}

TEST_P(WebSpriteTest, ALateReplyDoesNotReplaceAPictureFromTheCache) {
    Texture* cached = AnyTexture();
    Cache().put(Resource("new"), cached);
    WebSprite* sprite = Add(Resource("old"));
    Replace(*sprite, Resource("new"));
    // The reply for "old" arrives when "new" is already showing. It must change neither the
    // texture nor the loaded name, and it makes no callback.
    awaitReplies();
    EXPECT_EQ(sprite->getTexture(), cached);
    EXPECT_EQ(sprite->getLoadedResource(), Resource("new"));
    EXPECT_THAT(m_loaded, ElementsAre(Resource("new")));
}

TEST_P(WebSpriteTest, AReplyForASpriteThatIsGoneOrHasNoParentIsDropped) {
    // The RefPtr keeps the orphan alive with no parent, while nothing but the pool holds the other
    // sprite, which dies when the pool drains, before the wait for its reply.
    const RefPtr<WebSprite> orphan = Create(Resource("orphan"));
    const WeakPtr gone(Create(Resource("gone")));
    drainAutoreleasePool();
    EXPECT_FALSE(gone.get());
    awaitReplies();
    EXPECT_THAT(m_loaded, IsEmpty());
}

TEST_P(WebSpriteTest, APictureStaysWhileShownAndIsFetchedAgainOnceLetGo) {
    const std::string resource = Resource("ann");
    WebSprite* shown = Add(resource);
    awaitReplies();
    // A weak pointer watches the texture without holding it, so it cannot itself keep the picture
    // in memory.
    const WeakPtr picture(shown->getTexture());
    CrowdOutPictures();
    EXPECT_EQ(Create(resource)->getTexture(), picture.get());

    // Removing the sprite and draining the pool drop the references that kept the picture through
    // the first crowding, so the second one pushes it out.
    shown->removeFromParent();
    drainAutoreleasePool();
    CrowdOutPictures();
    EXPECT_FALSE(picture.get());
    const WebSprite* again = Add(resource);
    EXPECT_TRUE(IsLoading(*again));
    awaitReplies();
    EXPECT_FALSE(IsLoading(*again));
    EXPECT_EQ(again->getTexture()->getContentSize(), Size(256, 256));
    EXPECT_THAT(m_server.takeRequests(), SizeIs(2));
}

INSTANTIATE_TEST_SUITE_P(BothSources, WebSpriteTest, testing::Values(Source::FriendId, Source::Url),
                         [](const auto& info) { return info.param == Source::Url ? "Url" : "FriendId"; });

TEST(WebSpriteCacheTest, OnlyAnEleventhKeyEvictsAndItTakesTheSmallest) {
    WebSpriteCache cache;
    // Ten keys fill the cache. They compare as text, which makes "10" the smallest, although it is
    // neither the lowest number nor the first one put in.
    for (const char* key : {"5", "6", "7", "8", "9", "10", "2", "3", "4", "a"}) {
        cache.put(key, AnyTexture());
    }
    Texture* replacement = AnyTexture();
    // A key already present is replaced without evicting, so "10" is still there afterwards.
    cache.put("5", replacement);
    EXPECT_EQ(cache.get("5"), replacement);
    EXPECT_TRUE(cache.get("10"));

    // The new key "0" is smaller than "10", yet "10" is the one to go: the key being added is not
    // a candidate.
    cache.put("0", AnyTexture());
    EXPECT_FALSE(cache.get("10"));
    EXPECT_TRUE(cache.get("0") && cache.get("2"));
}

}  // namespace
