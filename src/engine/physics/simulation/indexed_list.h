#pragma once

#include <cstddef>
#include <vector>

namespace engine::sim {

/// A set of pointers with constant-time changes. Each member keeps its own place in the field `Index`, or -1.
template <class T, int T::* Index>
class IndexedList {
public:
    static bool Contains(const T& item) { return item.*Index >= 0; }

    void Add(T& item) {
        if (Contains(item)) return;
        item.*Index = static_cast<int>(m_items.size());
        m_items.push_back(&item);
    }

    /// The last member takes its place.
    void Remove(T& item) {
        if (!Contains(item)) return;
        m_items.back()->*Index = item.*Index;
        m_items[item.*Index] = m_items.back();
        m_items.pop_back();
        item.*Index = -1;
    }

    void Clear() {
        for (T* item : m_items) item->*Index = -1;
        m_items.clear();
    }

    size_t size() const { return m_items.size(); }
    T& operator[](size_t index) const { return *m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T*> m_items;
};

}  // namespace engine::sim
