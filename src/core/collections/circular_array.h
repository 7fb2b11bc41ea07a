#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace orvex {

/// A ring of fixed capacity that drops its oldest entry when full. It allocates only when it is made.
template <class T>
class CircularArray {
public:
    /// Walks from the oldest entry, and sees entries that are added or removed on the way.
    struct Enumerator {
        const CircularArray* ring;
        int position = 0;

        const T& operator*() const { return (*ring)[position]; }
        void operator++() { ++position; }
        bool operator==(std::default_sentinel_t) const { return position >= ring->Count(); }
    };

    explicit CircularArray(int num) : m_list(std::max(num, 1)) {}

    int Count() const { return m_count; }

    /// 0 is the oldest entry. An index beyond the count wraps onto stale slots.
    T& operator[](int delta) { return m_list[Slot(delta)]; }
    const T& operator[](int delta) const { return m_list[Slot(delta)]; }
    const T& First() const { return (*this)[0]; }
    const T& Last() const { return (*this)[std::max(m_count - 1, 0)]; }

    void AddLast(T value) {
        if (m_count == std::ssize(m_list)) RemoveFirst();
        (*this)[m_count++] = std::move(value);
    }

    void RemoveFirst() {
        if (m_count == 0) return;
        m_start = Slot(1);
        --m_count;
    }

    Enumerator begin() const { return {this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    std::size_t Slot(int delta) const { return (m_start + delta) % m_list.size(); }

    std::vector<T> m_list;
    std::size_t m_start = 0;
    int m_count = 0;
};

}  // namespace orvex
