#pragma once

#include <cstddef>
#include <vector>

#include "core/prelude.h"
#include "engine/math/vector.h"

namespace orvex {

/// The latest few weighted samples of a vector.
class Vector3History {
public:
    /// It has at least one slot.
    explicit Vector3History(int amount = 1);

    void Add(Vec3 value, float weight);
    /// Zero without samples, or without weight.
    Vec3 Average() const;
    /// The slot that is written next: once all are used, the oldest sample.
    Vec3 Current() const { return m_data[m_index].value; }
    void Reset() { m_index = m_num = 0; }

private:
    struct Sample {
        Vec3 value;
        float weight = 0;
    };

    std::vector<Sample> m_data;
    std::size_t m_index = 0;
    std::size_t m_num = 0;
};

}  // namespace orvex
