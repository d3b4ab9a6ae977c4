#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Immortal.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

struct AutoreleasePool {
    std::vector<RefPtr<const Object>> objects;
};

}  // namespace

void Object::release() const {
    if (--m_references > 0) return;
    // Watchers must see the object gone before its destructors run, and a reference taken and dropped by one of those
    // destructors must not destroy it a second time.
    m_lifetime.reset();
    m_references = 1;
    delete this;
}

std::weak_ptr<const void> Object::lifetime() const {
    if (!m_lifetime) m_lifetime = std::make_shared<char>();
    return m_lifetime;
}

void autorelease(RefPtr<const Object> object) {
    immortal<AutoreleasePool>().objects.push_back(std::move(object));
}

void drainAutoreleasePool() {
    auto& objects = immortal<AutoreleasePool>().objects;
    while (!objects.empty()) {
        // Taken out before it is released, since a destructor may add to the pool.
        const RefPtr<const Object> newest = std::move(objects.back());
        objects.pop_back();
    }
}

}  // namespace engine
