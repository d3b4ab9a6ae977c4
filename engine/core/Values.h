#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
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

    /// Makes room for `count` items at once, so that adding them takes no more memory than they hold.
    void reserve(std::size_t count) { m_items.reserve(count); }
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

/// Counted objects by name, kept in the order in which they were added. The entries lie in one block and a balanced
/// tree of their names in another, so that setting a key and finding one each take time that grows with the logarithm
/// of their number, in whatever order they come: a reply from outside may hold any number of members, each costing no
/// more than its name and value, and choose names that a hash would put in one bucket.
class Dictionary : public Object {
    static constexpr std::uint32_t kNone = UINT32_MAX;
    /// A name's place in the tree: its entry, the smaller and larger names below it, and its level, which is one more
    /// than its smaller child's and at most one more than its larger child's.
    struct Node {
        std::uint32_t entry = 0;
        std::uint32_t smaller = kNone;
        std::uint32_t larger = kNone;
        std::uint8_t level = 1;
    };

public:
    using Entry = std::pair<std::string, RefPtr<Object>>;
    /// What each member takes beyond its name and its value, once the dictionary has room for exactly its members.
    static constexpr std::size_t kMemberBytes = sizeof(Entry) + sizeof(Node);

    static Dictionary* create() { return makeAutoreleased<Dictionary>(); }

    /// Makes room for `count` members at once, so that adding them takes no more memory than they hold.
    void reserve(std::size_t count);
    /// A key that is set again moves to the end. A member always has a value: null is refused, with an error.
    void set(std::string key, Object* value);
    int count() const { return static_cast<int>(m_entries.size() - m_gaps); }

    /// The value of `key`; null when there is none or it is not a T.
    template <class T = Object>
    T* get(std::string_view key) const {
        return dynamic_cast<T*>(find(key));
    }

    /// Walks the members in order, past the places that keys set again have left.
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        Iterator(const Entry* at, const Entry* end) : m_at(at), m_end(end) { skipGapsForward(); }

        reference operator*() const { return *m_at; }
        pointer operator->() const { return m_at; }
        Iterator& operator++() {
            ++m_at;
            skipGapsForward();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() {
            do {
                --m_at;
            } while (isGap(*m_at));
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        void skipGapsForward() {
            while (m_at != m_end && isGap(*m_at))
                ++m_at;
        }

        const Entry* m_at = nullptr;
        const Entry* m_end = nullptr;
    };

    /// Reading the members changes nothing, so that readers may share a dictionary that nobody writes.
    Iterator begin() const { return {m_entries.data(), m_entries.data() + m_entries.size()}; }
    Iterator end() const { return {m_entries.data() + m_entries.size(), m_entries.data() + m_entries.size()}; }

private:
    Object* find(std::string_view key) const;
    std::string_view nameOf(std::uint32_t node) const { return m_entries[m_nodes[node].entry].first; }
    /// Puts the name of the entry at `place` in the subtree of `node`, unless it is there, which `found` then gives;
    /// returns the subtree's new top.
    std::uint32_t insert(std::uint32_t node, std::uint32_t place, std::uint32_t& found);
    // The two turns that keep the tree balanced, each returning the subtree's new top.
    std::uint32_t skew(std::uint32_t node);
    std::uint32_t split(std::uint32_t node);
    /// An entry that a key set again has left holds no value: a member always has one.
    static bool isGap(const Entry& entry) { return !entry.second; }
    /// Lets go of the entries of the keys that have been set again since.
    void closeGaps();

    std::vector<Entry> m_entries;
    /// Of the entries, those that a key set again has left, which hold nothing.
    std::size_t m_gaps = 0;
    std::vector<Node> m_nodes;
    std::uint32_t m_root = kNone;
};

}  // namespace engine
