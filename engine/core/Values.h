#pragma once

#include <cstdint>
#include <functional>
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

/// Counted objects by name, kept in the order in which they were added. The entries lie in one block beside an index
/// of their names in order, which is brought up to date when the names are next read after a change: a reply from
/// outside may hold any number of members, each costing no more than its name and value, and choose names that a hash
/// would put in one bucket, while a search takes time that grows with the logarithm of their number whatever they are.
class Dictionary : public Object {
public:
    using Entry = std::pair<std::string, RefPtr<Object>>;

    static Dictionary* create() { return makeAutoreleased<Dictionary>(); }

    /// A key that is set again moves to the end.
    void set(std::string key, Object* value);
    int count() const;

    /// The value of `key`; null when there is none or it is not a T.
    template <class T = Object>
    T* get(std::string_view key) const {
        return dynamic_cast<T*>(find(key));
    }

    auto begin() const {
        settle();
        return m_entries.cbegin();
    }
    auto end() const {
        settle();
        return m_entries.cend();
    }

private:
    Object* find(std::string_view key) const;
    /// Lets go of each entry whose key has been set again since, and sorts the index.
    void settle() const;

    mutable std::vector<Entry> m_entries;
    /// The places of the entries in the order of their keys, for the entries that were there when it was last settled.
    mutable std::vector<std::uint32_t> m_index;
};

}  // namespace engine
