#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The root of what is on stage. Its first child is the screen.
class Scene : public Node {
public:
    /// A scene that holds `screen`, or nothing when that is null.
    static Scene* create(Node* screen = nullptr);
    Scene();

    /// The first child; null when there is none or it is not a T.
    template <class T = Layer>
    T* getScreen() const {
        return getChildren().empty() ? nullptr : dynamic_cast<T*>(getChildren().front().get());
    }

    /// Has the screen, if there is one, build its content, unless it has done so.
    void setScene();
};

}  // namespace engine
