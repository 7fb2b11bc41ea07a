#pragma once

#include <array>
#include <cstddef>

#include "engine/math/vector.h"

namespace engine {

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  ///< Away from the other collider.
};

/// Where two solid colliders touch, the deepest point first.
class ContactPoints {
public:
    static constexpr size_t kCapacity = 4;

    void Add(const ContactPoint& contact) { m_points.at(m_count++) = contact; }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const ContactPoint& operator[](size_t index) const { return m_points[index]; }
    const ContactPoint* begin() const { return m_points.data(); }
    const ContactPoint* end() const { return m_points.data() + m_count; }

private:
    std::array<ContactPoint, kCapacity> m_points;
    size_t m_count = 0;
};

}  // namespace engine
