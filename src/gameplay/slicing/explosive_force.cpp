/*
 * Pushes nearby bodies away from one point, at once or after a delay. Explode starts Push, which
 * looks for colliders only when the wait is over, so the blast uses the centre and the bodies of
 * that moment.
 */
#include "gameplay/slicing/explosive_force.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace orvex {
namespace {

std::vector<Ref<Collider>> CollidersWithin(Vec3 centre, float radius) {
    std::vector<Ref<Collider>> colliders(32);
    std::size_t found = 0;
    // A full buffer may have cut the result short, so it is doubled and filled again: 40 colliders
    // fill the first 32 entries, then fit into 64.
    while ((found = Physics::OverlapSphere(centre, radius, colliders).size()) == colliders.size())
        colliders.resize(found * 2);
    // Drops the unused entries at the end, which Push would otherwise dereference.
    colliders.resize(found);
    return colliders;
}

}  // namespace

DESCRIBE_TYPE(ExplosiveForce) {
    FIELD(m_radius);
    FIELD(m_force);
    FIELD(m_explosionTransform).Required();
    FIELD(m_explodeOnStart);
    FIELD(m_explosionDelay);
    FIELD(m_upwardModifier);
    OPERATION(Explode);
}

void ExplosiveForce::OnStart() {
    if (m_explodeOnStart) Explode();
}

Routine ExplosiveForce::Push() {
    if (m_explosionDelay > 0) co_await Seconds(m_explosionDelay);
    const Vec3 centre = m_explosionTransform->Position();
    for (const Ref<Collider>& collider : CollidersWithin(centre, m_radius)) {
        if (const auto body = collider->GetComponent<Rigidbody>())
            body->AddExplosionForce(m_force, centre, m_radius, m_upwardModifier);
    }
}

}  // namespace orvex
