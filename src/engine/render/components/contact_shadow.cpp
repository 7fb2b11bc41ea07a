/*
 * Casts one ray down from the object at each draw and lays a flat quad on what it hits, tilted to
 * the surface. The hit distance sets both the size and the opacity. The bounds need no ray: they
 * take the widest spread and the full search depth.
 */
#include "engine/render/components/contact_shadow.h"

#include "engine/physics/physics.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

/// Metres: the search starts above an origin that rests on the ground, and the patch floats clear of it.
constexpr float kHeadroom = 0.05F;
constexpr float kLift = 0.012F;
constexpr float kWidestSpread = 1.8F;

}  // namespace

DESCRIBE_TYPE(ContactShadow) {
    FIELD(m_radius);
    FIELD(m_strength);
    FIELD(m_maxHeight);
    FIELD(m_ground);
}

void ContactShadow::Draw(DrawList& list) {
    const Ray down{Owner().Position() + kUp * kHeadroom, kDown};
    const auto hit = Physics::Raycast(down, m_maxHeight, {m_ground, TriggerPolicy::Ignore});
    if (!hit) return;

    // With the defaults, a hit at 1.275 m gives 0.5, so the alpha is 0.6 * 0.25 = 0.15 and the
    // half-width 0.2 * 1.4 = 0.28 m.
    const float height = InverseLerp(kHeadroom, m_maxHeight, hit->distance);
    const PackedColor color = Pack(kBlack.WithAlpha(m_strength * Square(1 - height)));
    const Mat4 placement = ComposeMatrix(hit->point + hit->normal * kLift, FromToRotation(kUp, hit->normal),
                                         Vec3(m_radius * Lerp(1, kWidestSpread, height)));
    const std::array<BatchVertex, 4> corners{{{{-1, 0, -1}, {0, 0}, color},
                                              {{-1, 0, 1}, {0, 1}, color},
                                              {{1, 0, 1}, {1, 1}, color},
                                              {{1, 0, -1}, {1, 0}, color}}};
    list.AddQuads(SharedMaterial(), corners, {.placement = &placement});
}

Bounds ContactShadow::WorldBounds() const {
    const float reach = m_radius * kWidestSpread;
    // Centred halfway down, the box reaches from the object's origin to `m_maxHeight` below it.
    return {Owner().Position() + kDown * (m_maxHeight / 2), {reach, m_maxHeight / 2, reach}};
}

}  // namespace engine
