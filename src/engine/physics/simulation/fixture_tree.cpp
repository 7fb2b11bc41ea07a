#include "engine/physics/simulation/fixture_tree.h"

namespace engine::sim {
namespace {

constexpr float kContactRoom = 0.02f;
constexpr float kMovingRoom = 0.05f;
constexpr int kBottomUpLeaves = 8;
constexpr int kLeastGrowth = 16;

btDbvtVolume Padded(const Fixture& fixture, float room) {
    const Bounds& bounds = fixture.shape.WorldBounds();
    return VolumeOf({bounds.center, bounds.extents + room});
}

}  // namespace

void FixtureTree::Insert(Fixture& fixture) { fixture.leaf = m_tree.insert(Padded(fixture, kContactRoom), &fixture); }

void FixtureTree::Remove(Fixture& fixture) { m_tree.remove(std::exchange(fixture.leaf, nullptr)); }

bool FixtureTree::Refit(Fixture& fixture, Vec3 expectedMotion) {
    if (fixture.leaf->volume.Contain(Padded(fixture, 0))) return false;
    btDbvtVolume volume = Padded(fixture, kMovingRoom);
    volume.SignedExpand(ToBullet(expectedMotion));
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
