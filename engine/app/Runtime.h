#pragma once

#include "engine/app/Application.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// The life of an application from launch to shut-down, and the order of one frame. A host decides when frames run,
/// and draws them or not.
class Runtime {
public:
    Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime() { shutDown(); }

    /// False when the application says that it cannot start.
    bool launch(RefPtr<Application> application);
    bool isLaunched() const { return m_application != nullptr; }

    /// Hands over decoded pictures, delivers HTTP replies, steps the scenes, commits the store and drains the
    /// autorelease pool. Does nothing while the director's frame loop is stopped.
    void runFrame(float seconds);
    /// Whether a request is under way or a picture from outside is still being decoded: what a wait for the replies
    /// waits for.
    static bool awaitsOutside();

    /// Each is passed on only when it changes something. Whatever is saved on the way out is committed at once.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_isInBackground; }

    /// Goes to the background, as a phone does before it ends an application, and then lets go of everything.
    void shutDown();

private:
    RefPtr<Application> m_application;
    bool m_isInBackground = false;
};

}  // namespace engine
