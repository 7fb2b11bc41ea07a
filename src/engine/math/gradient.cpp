/*
 * Sorts the keys by time on construction, then blends linearly between the two around a time; keys
 * that share a time keep their given order and make a hard edge.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(const std::vector<Key>& keys) {
    for (const Key& key : keys) m_keys.insert(std::ranges::upper_bound(m_keys, key.time, {}, &Key::time), key);
}

Color Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return kWhite;
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return m_keys.front().color;
    const Key& previous = *(next - 1);
    if (next == m_keys.end()) return previous.color;
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

}  // namespace engine
