#include "board/IPositioner.h"

#include "board/ITestResPositioner.h"
#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"

using namespace engine;

IPositioner* IPositioner::getInstance() {
    return &immortal<ITestResPositioner>();
}

IPositioner::IPositioner()
    : m_ptVisibleOrigin(Director::instance().getVisibleOrigin()),
      m_oVisibleSize(Director::instance().getVisibleSize()) {}
