/*
 * Builds the volume that a rectangle hides from one eye position, and tests bounds against it.
 * Neither `All` nor `ShadowFrom` looks at `m_open`, so that is left to the caller.
 */
#include "engine/render/components/occlusion_portal.h"

#include "engine/render/frustum.h"

namespace engine {
namespace {

PerRun<std::vector<Ref<OcclusionPortal>>> enabledPortals;

Plane Facing(Plane plane, Vec3 point) { return plane.IsInFront(point) ? plane : plane.Flipped(); }

}  // namespace

DESCRIBE_TYPE(OcclusionPortal) {
    FIELD(m_size);
    FIELD(m_open);
    OPERATION(SetOpen);
}

std::span<const Ref<OcclusionPortal>> OcclusionPortal::All() { return *enabledPortals; }

bool OcclusionPortal::Shadow::Hides(const Bounds& bounds) const {
    // Bounds that touch or cross even one plane are not hidden.
    return std::ranges::all_of(
        planes, [&](const Plane& plane) { return plane.SignedDistance(bounds.center) > ReachAlong(bounds, plane); });
}

OcclusionPortal::Shadow OcclusionPortal::ShadowFrom(Vec3 eye) const {
    const auto corner = [&](float x, float y) { return Owner().TransformPoint({m_size * Vec2(x, y) * 0.5F, 0}); };
    const std::array corners{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
    // The eye mirrored through the portal's centre lies inside the hidden volume, so it can orient
    // all five planes, whichever side the eye is on.
    const Vec3 behind = Owner().Position() * 2.0F - eye;
    Shadow shadow;
    for (size_t i = 0; i < 4; ++i) {
        shadow.planes[i] = Facing(Plane::FromPoints(eye, corners[i], corners[(i + 1) % 4]), behind);
    }
    // The rectangle's own plane keeps things between the eye and the portal from being hidden.
    shadow.planes[4] = Facing(Plane::FromPoints(corners[0], corners[1], corners[2]), behind);
    return shadow;
}

void OcclusionPortal::OnEnable() { enabledPortals->emplace_back(this); }

void OcclusionPortal::OnDisable() { std::erase(*enabledPortals, this); }

}  // namespace engine
