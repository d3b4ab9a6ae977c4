// The actions that change one thing about a node.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/Actions.h"

namespace engine {
namespace {

/// Exact at both ends, so that a node arrives precisely where it was sent.
Point blend(Point from, Point to, float progress) {
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

class Timed : public Action {
public:
    explicit Timed(float seconds) : Action(seconds) {}

    void advance(const Playback& playback, double elapsed) final {
        apply(*playback.target, getDuration() > 0 ? static_cast<float>(elapsed / getDuration()) : 1);
    }

private:
    virtual void apply(Node& target, float progress) = 0;
};

/// `read` takes the starting value from the node, and `write` sets the value for a progress.
template <class Read, class Write>
class Tween : public Timed {
public:
    Tween(float seconds, Read read, Write write) : Timed(seconds), m_read(std::move(read)), m_write(std::move(write)) {}

    void begin(Node& target) override { m_from = std::invoke(m_read, target); }

private:
    void apply(Node& target, float progress) override { m_write(target, m_from, progress); }

    Read m_read;
    Write m_write;
    std::invoke_result_t<Read, Node&> m_from{};
};

template <class Read, class Write>
ActionPtr makeTween(float seconds, Read read, Write write) {
    return make<Tween<Read, Write>>(seconds, std::move(read), std::move(write));
}

class Move : public Timed {
public:
    enum class Kind { By, To };

    Move(float seconds, Kind kind, Point goal) : Timed(seconds), m_kind(kind), m_goal(goal) {}

    void begin(Node& target) override {
        m_from = m_lastSet = target.getPosition();
        m_to = m_kind == Kind::By ? m_from + m_goal : m_goal;
    }

private:
    void apply(Node& target, float progress) override {
        const Point movedByOthers = target.getPosition() - m_lastSet;
        m_from += movedByOthers;
        m_to += movedByOthers;
        target.setPosition(blend(m_from, m_to, progress));
        m_lastSet = target.getPosition();
    }

    Kind m_kind;
    Point m_goal;
    Point m_from;
    Point m_to;
    Point m_lastSet;
};

class Follow : public Action {
public:
    explicit Follow(Node* leader) : Action(std::numeric_limits<double>::infinity()), m_leader(leader) {}

    void advance(const Playback& playback, double) override {
        const Node* leader = m_leader.get();
        const Node* parent = playback.target->getParent();
        if (!leader || !leader->getParent() || !parent) return;
        const Point onScreen = leader->getParent()->convertToWorldSpace(leader->getPosition());
        playback.target->setPosition(parent->convertToNodeSpace(onScreen));
    }

private:
    WeakPtr<Node> m_leader;
};

Point readScale(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}

void writeScale(Node& node, Point scale) {
    node.setScale(scale.x, scale.y);
}

}  // namespace

ActionPtr moveBy(float seconds, Point offset) {
    return make<Move>(seconds, Move::Kind::By, offset);
}

ActionPtr moveTo(float seconds, Point position) {
    return make<Move>(seconds, Move::Kind::To, position);
}

ActionPtr scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return makeTween(seconds, readScale, [to = Point(scaleX, scaleY)](Node& node, Point from, float progress) {
        writeScale(node, blend(from, to, progress));
    });
}

ActionPtr rotateBy(float seconds, float degrees) {
    return makeTween(seconds, &Node::getRotation, [degrees](Node& node, float from, float progress) {
        node.setRotation(from + degrees * progress);
    });
}

ActionPtr rotateTo(float seconds, float degrees) {
    return makeTween(seconds, &Node::getRotation, [degrees](Node& node, float from, float progress) {
        constexpr float kFullTurn = 360;
        node.setRotation(degrees - std::remainder(degrees - from, kFullTurn) * (1 - progress));
    });
}

ActionPtr fadeTo(float seconds, std::uint8_t opacity) {
    return makeTween(seconds, &Node::getOpacity,
                     [to = static_cast<float>(opacity)](Node& node, float from, float progress) {
                         const long level = std::lround(std::lerp(from, to, progress));
                         node.setOpacity(static_cast<std::uint8_t>(std::clamp<long>(level, kTransparent, kOpaque)));
                     });
}

ActionPtr fadeIn(float seconds) {
    return fadeTo(seconds, kOpaque);
}

ActionPtr fadeOut(float seconds) {
    return fadeTo(seconds, kTransparent);
}

ActionPtr tween(float seconds, std::function<void(Node&, float)> apply) {
    return makeTween(
        seconds, [](Node&) { return nullptr; },
        [apply = std::move(apply)](Node& node, std::nullptr_t, float progress) { apply(node, progress); });
}

ActionPtr delay(float seconds) {
    return tween(seconds, [](Node&, float) {});
}

ActionPtr follow(Node* leader) {
    return make<Follow>(leader);
}

ActionPtr call(std::function<void()> callback) {
    return callWithNode([callback = std::move(callback)](Node&) {
        if (callback) callback();
    });
}

ActionPtr callWithNode(std::function<void(Node&)> callback) {
    return tween(0, [callback = std::move(callback)](Node& node, float) {
        if (callback) callback(node);
    });
}

ActionPtr place(Point position) {
    return callWithNode([position](Node& node) { node.setPosition(position); });
}

ActionPtr show() {
    return callWithNode([](Node& node) { node.setVisible(true); });
}

ActionPtr hide() {
    return callWithNode([](Node& node) { node.setVisible(false); });
}

ActionPtr removeSelf() {
    return callWithNode([](Node& node) { node.removeFromParent(); });
}

}  // namespace engine
