#pragma once

#include "engine/platform/JavaBridge.h"

/// Answers in place of the app's Java side for as long as it lives. A desktop has none of the phone's services, and it
/// never pretends otherwise: it is offline, logged out and without ads or offers, whatever is asked for fails at once,
/// and a button that needs one of those services gets a notice that says so.
class DesktopJava : public engine::JavaBridge {
public:
    DesktopJava() : m_previous(engine::setJavaBridge(this)) {}
    DesktopJava(const DesktopJava&) = delete;
    DesktopJava& operator=(const DesktopJava&) = delete;
    ~DesktopJava() override { engine::setJavaBridge(m_previous); }

    engine::JavaAnswer callStatic(const engine::JavaMethod& method, const engine::JavaArguments& arguments) override;

private:
    engine::JavaBridge* m_previous;
};
