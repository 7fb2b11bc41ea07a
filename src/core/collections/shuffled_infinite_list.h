#pragma once

#include <iterator>
#include <utility>
#include <vector>

#include "core/prelude.h"
#include "engine/math/random.h"

namespace orvex {

/// Deals its elements in a random order, each once, and then shuffles and deals again without end.
template <class T>
class ShuffledInfiniteList {
public:
    /// A range that never ends: the loop over it has to break.
    struct Elements {
        ShuffledInfiniteList* list;

        T operator*() const { return list->GetElement(); }
        void operator++() {}
        Elements begin() const { return *this; }
        std::unreachable_sentinel_t end() const { return {}; }
        bool operator==(std::unreachable_sentinel_t) const { return false; }
    };

    /// Its generator is seeded from the global one, so that a seeded run repeats.
    explicit ShuffledInfiniteList(std::vector<T> source)
        : m_shuffledList(std::move(source)), m_random(GlobalRandom().Bits()) {
        ShuffleList();
    }

    /// A default value when there are no elements.
    T GetElement() {
        if (m_shuffledList.empty()) return T{};
        if (m_currentIndex >= m_shuffledList.size()) ShuffleList();
        return m_shuffledList[m_currentIndex++];
    }

    Elements GetElements() { return {this}; }

    void ShuffleList() {
        m_random.Shuffle(m_shuffledList);
        m_currentIndex = 0;
    }

private:
    std::vector<T> m_shuffledList;
    RandomSource m_random;
    std::size_t m_currentIndex = 0;
};

}  // namespace orvex
