#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/prelude.h"
#include "engine/math/random.h"

namespace orvex::Extensions {

/// A default value when the list is empty.
template <class T>
T Random(const std::vector<T>& list) {
    return list.empty() ? T{} : list[RandomIndex(list.size())];
}

/// A default value when the list is empty.
template <class T>
T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) return T{};
    const auto picked = list.begin() + RandomIndex(list.size());
    T item = std::move(*picked);
    list.erase(picked);
    return item;
}

/// Resets `item` when the list is empty.
template <class T>
bool TryPopFirst(std::vector<T>& list, T& item) {
    if (list.empty()) {
        item = T{};
        return false;
    }
    item = std::move(list.front());
    list.erase(list.begin());
    return true;
}

}  // namespace orvex::Extensions

namespace orvex::Utils {

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

template <class List, class T>
void Fill(List& list, const T& value) {
    std::ranges::fill(list, value);
}

template <class List, class Condition>
auto Filter(const List& list, Condition condition) {
    std::vector<std::ranges::range_value_t<List>> kept;
    std::ranges::copy_if(list, std::back_inserter(kept), condition);
    return kept;
}

}  // namespace orvex::Utils
