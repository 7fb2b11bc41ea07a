#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/simulation/fixture.h"

namespace engine::sim {

/// A tree of boxes round fixtures. A moving fixture's box has room to spare, so most moves leave the tree alone.
class FixtureTree {
public:
    void Insert(Fixture& fixture);
    void Remove(Fixture& fixture);
    /// Follows the fixture, leaving room for `expectedMotion`. Says whether its box had to change.
    bool Refit(Fixture& fixture, Vec3 expectedMotion);
    /// Rebuilds the tree if it has grown much: insertion alone leaves it lopsided.
    void Balance();

    /// Calls `visit(Fixture&)` for each fixture whose box, like all above it, passes `test(const btDbvtVolume&)`.
    template <class Test, class Visit>
    void Search(const Test& test, const Visit& visit) const {
        if (m_tree.m_root) Search(m_tree.m_root, test, visit);
    }

private:
    template <class Test, class Visit>
    static void Search(const btDbvtNode* node, const Test& test, const Visit& visit) {
        for (; test(node->volume); node = node->childs[1]) {
            if (node->isleaf()) return visit(*static_cast<Fixture*>(node->data));
            Search(node->childs[0], test, visit);
        }
    }

    btDbvt m_tree;
    int m_balancedSize = 0;
};

inline btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

/// A test for `FixtureTree::Search`: the boxes that meet this one.
struct Meets {
    btDbvtVolume volume;

    bool operator()(const btDbvtVolume& other) const { return Intersect(volume, other); }
};

/// A test for `FixtureTree::Search`: the boxes in the way of a moving one. The reach may shrink during the search.
class InPathOf {
public:
    InPathOf(const Bounds& start, Vec3 direction, const float& reach);

    bool operator()(const btDbvtVolume& other) const {
        const Vec3 a = (FromBullet(other.Mins()) - m_max) * m_inverseDirection;
        const Vec3 b = (FromBullet(other.Maxs()) - m_min) * m_inverseDirection;
        const float enter = std::max({std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), 0.f});
        return enter <= std::min({std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), m_reach});
    }

private:
    Vec3 m_min;
    Vec3 m_max;
    Vec3 m_inverseDirection;
    const float& m_reach;
};

}  // namespace engine::sim
