#pragma once

#include "tools/drive/Driver.h"
#include "tools/drive/JavaCommands.h"

/// The driver of Quillet itself, as it runs on a desktop, with the commands that know its levels and screens.
class GameDriver : public Driver {
public:
    explicit GameDriver(DriverSettings settings = {});
    ~GameDriver() override;

protected:
    engine::RefPtr<engine::Application> MakeApplication() override;
    bool IsShowingSplash() const override;

private:
    DrivenJava m_java;
};
