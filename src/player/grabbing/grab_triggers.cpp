/*
 * Two scene triggers around grabbing. The volume switches a hand's pulling and grabbing off on
 * entry and on again on exit. The other waits for its `Grabbable` to be grabbed or pulled, or for
 * a game's countdown, then destroys its listed objects, spawns its effect and disables itself.
 */
#include "player/grabbing/grab_triggers.h"

#include "core/events/flow_events.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "engine/physics/collider.h"
#include "player/grabbing/grabbable.h"
#include "player/hands/hand.h"

namespace orvex {

DESCRIBE_TYPE(HandGrabbingDisableVolume) { FIELD(m_handMask); }

bool HandGrabbingDisableVolume::IsValid(const Collider& other) const {
    return m_handMask.Contains(other.Owner().Layer());
}

void HandGrabbingDisableVolume::SetGrabbing(const Collider& other, bool enabled) const {
    if (!IsValid(other)) return;
    // A collider can pass the layer mask and still have no `Hand` above it; it is then ignored.
    if (const Ref<Hand> hand = other.GetComponentInParent<Hand>()) hand->SetPullingAndGrabbingEnabled(enabled);
}

DESCRIBE_TYPE(OnPullOrGrabbed) {
    FIELD(m_objectsToDestroy);
    FIELD(m_objectTemplate);
    FIELD(m_spawnTransform);
}

void OnPullOrGrabbed::Check(Faults& faults) const {
    if (!GetComponent<Grabbable>()) faults.emplace_back("it needs a Grabbable on its object");
    // `OnGrabbed` reads the spawn transform without testing it.
    if (m_objectTemplate && !m_spawnTransform) faults.emplace_back("m_objectTemplate needs an m_spawnTransform");
}

void OnPullOrGrabbed::OnCreate() { m_grabbable = GetComponent<Grabbable>(); }

void OnPullOrGrabbed::OnEnable() {
    m_grabbable->OnGrab.Subscribe(this, &Self::OnGrabbed);
    m_grabbable->OnPull.Subscribe(this, &Self::OnGrabbed);
    GameEvent::AddEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnGameStart);
}

void OnPullOrGrabbed::OnDisable() {
    m_grabbable->OnGrab.UnsubscribeAll(this);
    m_grabbable->OnPull.UnsubscribeAll(this);
    GameEvent::RemoveEventTypeCallback<GameEventGameCountdownStarted>(this, &Self::OnGameStart);
}

void OnPullOrGrabbed::OnGrabbed() {
    for (const Ref<Object>& object : m_objectsToDestroy) {
        // An entry may be unset or already destroyed.
        if (object) Destroy(*object);
    }
    if (m_objectTemplate)
        ObjectPool::GetObject(m_objectTemplate, m_spawnTransform->Position(), m_spawnTransform->Rotation());
    // Leads to `OnDisable`, which drops the subscriptions, so a pull followed by a grab tidies up
    // once.
    SetEnabled(false);
}

void OnPullOrGrabbed::OnGameStart() {
    if (const Ref<Hand> hand = m_grabbable->m_holdingHand) {
        hand->ReleaseCurrentlyGrabbedObject(false);
    } else {
        m_grabbable->Release(false);
    }
    OnGrabbed();
}

}  // namespace orvex
