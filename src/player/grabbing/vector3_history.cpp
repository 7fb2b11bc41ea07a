/*
 * Averages recent weighted vectors from a ring buffer whose size is fixed at construction.
 */
#include "player/grabbing/vector3_history.h"

#include <algorithm>
#include <span>

namespace orvex {

Vector3History::Vector3History(int amount) : m_data(std::max(amount, 1)) {}

void Vector3History::Add(Vec3 value, float weight) {
    m_data[m_index] = {value, weight};
    m_index = (m_index + 1) % m_data.size();
    // Stops at the slot count: with three slots, a fourth sample overwrites slot 0 and the count
    // stays 3.
    m_num = std::min(m_num + 1, m_data.size());
}

Vec3 Vector3History::Average() const {
    Vec3 sum = kZero;
    float weights = 0;
    for (const Sample& sample : std::span(m_data).first(m_num)) {
        sum += sample.value * sample.weight;
        weights += sample.weight;
    }
    return weights == 0 ? kZero : sum / weights;
}

}  // namespace orvex
