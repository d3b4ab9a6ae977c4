#pragma once

#include <functional>

#include "engine/app/Application.h"
#include "engine/core/RefPtr.h"

using ApplicationMaker = std::function<engine::RefPtr<engine::Application>()>;

/// The whole of the desktop program: reads the options, opens the window and plays. Returns the exit status.
int RunOnDesktop(int argc, const char* const* argv, const ApplicationMaker& makeApplication);
