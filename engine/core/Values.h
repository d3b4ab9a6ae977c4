#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"

// Counted values and containers, for data whose shape is only known at run time.
namespace engine {

/// A plain value as a counted object.
template <class T>
class Boxed : public Object {
public:
    static Boxed* create(T value) { return makeAutoreleased<Boxed>(std::move(value)); }
    explicit Boxed(T value) : m_value(std::move(value)) {}

    const T& getValue() const { return m_value; }

private:
    T m_value;
};

using Bool = Boxed<bool>;
using Integer = Boxed<int>;
using String = Boxed<std::string>;

/// A list of counted objects.
class Array : public Object {
public:
    static Array* create() { return makeAutoreleased<Array>(); }

    void add(Object* item) { m_items.emplace_back(item); }
    int count() const { return static_cast<int>(m_items.size()); }

    /// The item at `index`; null when there is none or it is not a T.
    template <class T = Object>
    T* at(int index) const {
        return index >= 0 && index < count() ? dynamic_cast<T*>(m_items[index].get()) : nullptr;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<RefPtr<Object>> m_items;
};

/// Counted objects by name, kept in the order in which they were added. Setting and finding a key take time that grows
/// with the logarithm of their number whatever the names are, since a reply from outside may hold any number and choose
/// names that a hash would put in one bucket.
class Dictionary : public Object {
public:
    static Dictionary* create() { return makeAutoreleased<Dictionary>(); }

    /// A key that is set again moves to the end.
    void set(std::string key, Object* value);
    int count() const { return static_cast<int>(m_entries.size()); }

    /// The value of `key`; null when there is none or it is not a T.
    template <class T = Object>
    T* get(std::string_view key) const {
        return dynamic_cast<T*>(find(key));
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    Object* find(std::string_view key) const;

    using Entries = std::list<std::pair<std::string, RefPtr<Object>>>;

    Entries m_entries;
    /// Each key's entry, in the keys' order. The keys are those in the entries, whose places in memory never change.
    std::map<std::string_view, Entries::iterator, std::less<>> m_index;
};

}  // namespace engine
