#pragma once

#include <string>

#include "engine/render/Image.h"
#include "services/RequestWrapper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJava.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

/// A running engine with a fake Java side.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() { RequestWrapper::cached.clear(); }

    /// The bytes of a square picture's file.
    static std::string pngOfWidth(int width) {
        const TempFolder folder;
        EXPECT_TRUE(engine::Image(width, width).savePng(folder.path() / "picture.png"));
        return folder.read("picture.png");
    }

    FakeJava m_java;
};
