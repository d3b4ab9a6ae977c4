#pragma once

#include <memory>
#include <string>

#include "desktop/Device.h"
#include "desktop/FramePacer.h"
#include "engine/app/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Batcher.h"

/// Runs an application in a window, in real time and with sound, until the window is closed or the application ends.
class WindowHost {
public:
    /// Throws std::runtime_error when there is no display to draw on.
    WindowHost(const std::string& title, const Device& device);
    ~WindowHost();

    /// False when the application could not start.
    bool Run(engine::RefPtr<engine::Application> application);

private:
    void RunFrame();
    void Handle(const engine::TouchInput& touch);
    void Handle(const engine::WheelInput& wheel);
    void Handle(const engine::KeyInput& key);
    void Handle(engine::WindowChange change);

    std::unique_ptr<engine::Window> m_window;
    engine::Batcher m_batcher;
    engine::Runtime m_runtime;
    FramePacer m_pacer;
};
