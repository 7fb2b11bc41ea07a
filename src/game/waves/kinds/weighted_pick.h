#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/math/random.h"

namespace orvex {

/// One entry, by a chance in proportion to `weightOf(entry)`. Null when no entry has any weight.
template <class T, class WeightOf>
T* PickByWeight(std::vector<T>& entries, WeightOf weightOf) {
    int total = 0;
    for (const T& entry : entries) total += weightOf(entry);
    if (total <= 0) return nullptr;

    int roll = RandomRange(0, total);
    for (T& entry : entries) {
        roll -= weightOf(entry);
        if (roll < 0) return &entry;
    }
    return nullptr;
}

}  // namespace orvex
