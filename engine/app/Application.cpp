#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"

namespace engine {
namespace {

Application* runningApplication = nullptr;
Application::UrlOpener urlOpener;

}  // namespace

Application* Application::current() {
    return runningApplication;
}

Application::Application() {
    runningApplication = this;
}

Application::~Application() {
    if (runningApplication == this) runningApplication = nullptr;
}

bool Application::openURL(const std::string& url) {
    // A desktop's opener would as readily run a local file.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        logWarning("Not a web address, so not opened: {}", escapeForLog(url));
        return false;
    }
    log("Opening {}", escapeForLog(url));
    return urlOpener && urlOpener(url);
}

void Application::setUrlOpener(UrlOpener opener) {
    urlOpener = std::move(opener);
}

}  // namespace engine
