/*
 * Checks that a zoom view holds to its owner's limit, so asking for 3 under a limit of 2 scales
 * the content by 2, and that code can start a drag.
 */
#include "ui/ZoomView.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ZoomViewTest = EngineTest;

TEST_F(ZoomViewTest, ItsOwnerSetsTheZoomLimitAndCanStartADrag) {
    Node* content = Node::create();
    content->setContentSize({2000, 2000});
    ZoomView* view = show(ZoomView::createView({720, 1280}, content));

    view->setMaxScale(2);
    view->setZoomScale(3);
    EXPECT_EQ(content->getScale(), 2);

    view->setDragging(true);
    EXPECT_TRUE(view->isDragging());
}

}  // namespace
