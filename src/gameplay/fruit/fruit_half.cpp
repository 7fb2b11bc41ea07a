/*
 * Runs one half of a cut fruit from its spawn to its return to the pool. While a timer runs, the
 * physics steps turn its cut face towards the camera; when the timer ends, collisions come on and
 * the turning stops. Recycling takes it off its manager's list, lifts any pause and sends back the
 * pooled objects hanging from it.
 */
#include "gameplay/fruit/fruit_half.h"

#include "core/pools/pooled_object_recycle_after_delay.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/camera.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(FruitHalf) {
    FIELD(m_physicsDelay);
    FIELD(m_fleshNormal);
    FIELD(m_openingRate);
}

void FruitHalf::OnCreate() {
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_recycler = GetComponent<PooledObjectRecycleAfterDelay>();
    if (const auto pooled = GetComponent<PooledObject>()) pooled->OnRecycle.Subscribe(this, &FruitHalf::OnRecycle);
}

void FruitHalf::OnEnable() { m_physicsTimer = m_physicsDelay; }

void FruitHalf::OnPhysicsStep() {
    // A paused half has its constraints frozen, so it is not turned either.
    if (IsPhysicsable() || m_fleshNormal == kZero || m_rigidbody->Constraints() != RigidbodyConstraints::None) return;
    const Ref<Camera> viewer = Camera::Main();
    if (!viewer) return;
    const Quat rotation = m_rigidbody->Rotation();
    const Quat turn = FromToRotation(rotation * m_fleshNormal, viewer->Owner().Position() - m_rigidbody->Position());
    // Each step covers a share of what is left, so the turn slows as it nears the viewer. At a
    // rate of 6 and a step of 0.02 seconds that is 12 percent.
    m_rigidbody->SetRotation(Slerp(Quat(), turn, m_openingRate * Time::Delta()) * rotation);
}

void FruitHalf::OnFrame() {
    m_physicsTimer = std::max(m_physicsTimer - Time::Delta(), 0.0F);
    if (IsPhysicsable() && !m_rigidbody->DetectsCollisions()) m_rigidbody->SetDetectCollisions(true);
}

void FruitHalf::SetPaused(bool paused) {
    if (m_recycler) m_recycler->DtMultiplier = paused ? 0 : 1;
    m_rigidbody->SetConstraints(paused ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
}

void FruitHalf::OnRecycle() {
    LeaveManager();
    SetPaused(false);
    RecycleAttachedTo(Owner());
}

void FruitHalf::RecycleAttachedTo(const Object& parent) {
    // Counts down, so a child that leaves its parent when recycled does not shift those still to
    // be visited.
    for (int i = parent.ChildCount() - 1; i >= 0; --i) {
        const Object& child = parent.Child(i);
        RecycleAttachedTo(child);
        if (const auto pooled = child.GetComponent<PooledObject>(); pooled && child.IsActive()) pooled->Recycle();
    }
}

void FruitHalf::LeaveManager() {
    // Manager is emptied first, so being destroyed after a recycle does not remove the half twice.
    if (const auto manager = std::exchange(Manager, nullptr)) manager->RemoveFruitHalf(*this);
}

}  // namespace orvex
