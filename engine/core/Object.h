#pragma once

#include <memory>

namespace engine {

/// The base of every counted object. Hold one with RefPtr and make one with make(); the count belongs to
/// the game thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int getReferenceCount() const { return m_references; }

private:
    template <class T>
    friend class RefPtr;
    template <class T>
    friend class WeakPtr;

    void retain() const { ++m_references; }
    void release() const;
    std::weak_ptr<const void> lifetime() const;

    // Starts at one, so that a constructor may hand out references to its own object.
    mutable int m_references = 1;
    mutable std::shared_ptr<const void> m_lifetime;
};

}  // namespace engine
