// The main of every test program. CTest runs each test in a process of its own, and the checks run each program whole
// as well, in a shuffled order; so that a test passes in both, each one starts with what the tests of a process share
// as the process found it.

#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/DecodingWorker.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "services/Pictures.h"
#include "ui/WebSpriteCache.h"

namespace {

using namespace engine;

/// Before each test: no scene, timer, touch, request, picture being decoded or music left over, an empty store in
/// memory, no picture from outside nor a web sprite's key for one, none kept undecoded or refused, no secret kept out
/// of the log, the default screen and the system's clock.
class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Director::instance().shutDown();
        HttpClient::instance().cancelAll();
        HttpClient::instance().setSettings({});
        DecodingWorker::instance().cancelAll();
        Audio::instance().stopMusic();
        Audio::instance().setObserver({});
        KeyValueStore::instance().close();
        TextureCache::instance().removeUnusedPictures();
        ForgetKeptPictures();
        WebSpriteCache::getInstance()->clear();
        clearLogSecrets();
        Director::instance().setScreen(Director::kDefaultScreen, Director::kDefaultDpi);
        setClock({});
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The listeners own what they are given.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
