#include "engine/math/gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::ranges::stable_sort(m_keys, {}, &Key::time);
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
