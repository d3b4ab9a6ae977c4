#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

/// Owns one reference to a counted object. It converts to and from a raw pointer, which only looks.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object), m_counted(object) { retain(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object), m_counted(other.m_counted) { retain(); }
    RefPtr(RefPtr&& other) noexcept { swap(other); }
    template <class Derived>
    requires std::convertible_to<Derived*, T*> RefPtr(const RefPtr<Derived>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (m_counted) m_counted->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

    void reset() { *this = RefPtr(); }

    /// Takes over the first reference of an object that has just been allocated.
    static RefPtr adopt(T* object) {
        RefPtr owner;
        owner.m_object = object;
        owner.m_counted = object;
        return owner;
    }

private:
    void retain() const {
        if (m_counted) m_counted->retain();
    }
    void swap(RefPtr& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    // The same object as its base, so that a header can hold a RefPtr to a class that it only declares.
    const Object* m_counted = nullptr;
};

/// Watches a counted object without keeping it alive: for answers that may arrive after their receiver has gone.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : m_object(object) {
        if (object) m_lifetime = static_cast<const Object*>(object)->lifetime();
    }

    /// The object, or null once it has been destroyed.
    T* get() const { return m_lifetime.expired() ? nullptr : m_object; }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_lifetime;
};

/// Makes a counted object that the caller owns.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Keeps an object alive until the end of the frame.
void autorelease(RefPtr<const Object> object);

/// Gives up the references taken by autorelease(). Runs at the end of every frame.
void drainAutoreleasePool();

/// Makes a counted object that lives until the end of the frame, and after that for as long as something holds it.
/// This is what the static `create` functions return.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    RefPtr<T> object = make<T>(std::forward<Args>(args)...);
    autorelease(object);
    return object;
}

/// The usual body of a `create` function: makes an autoreleased T and runs its init(); null when that fails.
template <class T, class... Args>
T* makeInitialised(Args&&... args) {
    RefPtr<T> object = make<T>();
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    autorelease(object);
    return object;
}

}  // namespace engine
