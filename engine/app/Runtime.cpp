#include "engine/app/Runtime.h"

#include "engine/platform/Audio.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/DecodingWorker.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputDispatcher.h"

namespace engine {
namespace {

void endFrame() {
    drainAutoreleasePool();
    KeyValueStore::instance().flush();
}

}  // namespace

bool Runtime::launch(RefPtr<Application> application) {
    m_application = std::move(application);
    return m_application->applicationDidFinishLaunching();
}

void Runtime::runFrame(float seconds) {
    Director& director = Director::instance();
    if (!director.isAnimating()) return;
    // Before the replies, so that a picture that a reply starts to decode is handed over in a later frame at the
    // soonest, however quickly it is decoded.
    DecodingWorker::instance().deliverPictures();
    HttpClient::instance().deliverReplies();
    director.step(seconds);
    endFrame();
}

bool Runtime::awaitsOutside() {
    return HttpClient::instance().hasPendingRequests() || DecodingWorker::instance().hasPendingPictures();
}

void Runtime::enterBackground() {
    if (std::exchange(m_isInBackground, true)) return;
    InputDispatcher::instance().cancelTouch();
    if (m_application) m_application->applicationDidEnterBackground();
    endFrame();
}

void Runtime::enterForeground() {
    if (!std::exchange(m_isInBackground, false)) return;
    if (m_application) m_application->applicationWillEnterForeground();
}

void Runtime::shutDown() {
    enterBackground();
    Director::instance().shutDown();
    HttpClient::instance().cancelAll();
    DecodingWorker::instance().cancelAll();
    Audio::instance().stopMusic();
    m_application.reset();
    endFrame();
    m_isInBackground = false;
}

}  // namespace engine
