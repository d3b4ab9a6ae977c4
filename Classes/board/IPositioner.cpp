/*
 * Hands out one shared ITestResPositioner as the positioner, and asks the director for the visible
 * area at every call.
 */
#include "board/IPositioner.h"

#include "board/ITestResPositioner.h"
#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"

using namespace engine;

IPositioner* IPositioner::getInstance() {
    return &immortal<ITestResPositioner>();
}

Point IPositioner::VisibleOrigin() {
    return Director::instance().getVisibleOrigin();
}

Size IPositioner::VisibleSize() {
    return Director::instance().getVisibleSize();
}
