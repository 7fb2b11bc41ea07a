#include "engine/physics/simulation/fixture_tree.h"

#include <cmath>

namespace engine::sim {
namespace {

constexpr float kContactRoom = 0.02f;
constexpr float kMovingRoom = 0.05f;
constexpr int kBottomUpLeaves = 8;
constexpr int kLeastGrowth = 16;
/// Metres. Rebuilding the tree writes out of bounds if the volume of a box overflows or is not a number.
constexpr float kFarthest = 1e9f;

btDbvtVolume Limited(btDbvtVolume volume) {
    for (btVector3* corner : {&volume.tMins(), &volume.tMaxs()}) {
        for (int axis = 0; axis < 3; ++axis)
            (*corner)[axis] = std::fmax(-kFarthest, std::fmin((*corner)[axis], kFarthest));
    }
    return volume;
}

btDbvtVolume Padded(const Fixture& fixture, float room) {
    const Bounds& bounds = fixture.shape.WorldBounds();
    return VolumeOf({bounds.center, bounds.extents + room});
}

}  // namespace

void FixtureTree::Insert(Fixture& fixture) {
    fixture.leaf = m_tree.insert(Limited(Padded(fixture, kContactRoom)), &fixture);
}

void FixtureTree::Remove(Fixture& fixture) { m_tree.remove(std::exchange(fixture.leaf, nullptr)); }

bool FixtureTree::Refit(Fixture& fixture, Vec3 expectedMotion) {
    if (fixture.leaf->volume.Contain(Padded(fixture, 0))) return false;
    btDbvtVolume volume = Padded(fixture, kMovingRoom);
    volume.SignedExpand(ToBullet(expectedMotion));
    volume = Limited(volume);
    m_tree.update(fixture.leaf, volume);
    return true;
}

void FixtureTree::Balance() {
    if (m_tree.m_leaves < m_balancedSize + m_balancedSize / 2 + kLeastGrowth) return;
    m_tree.optimizeTopDown(kBottomUpLeaves);
    m_balancedSize = m_tree.m_leaves;
}

InPathOf::InPathOf(const Bounds& start, Vec3 direction, const float& reach)
    : m_min(start.Min()), m_max(start.Max()), m_reach(reach) {
    // Huge rather than infinite, which would make a not-a-number of a box that the path only grazes.
    for (int axis = 0; axis < 3; ++axis) {
        m_inverseDirection[axis] = std::abs(direction[axis]) < 1e-20f ? 1e20f : 1 / direction[axis];
    }
}

}  // namespace engine::sim
