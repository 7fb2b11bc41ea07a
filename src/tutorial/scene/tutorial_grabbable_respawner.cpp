/*
 * Puts a grabbable back at its respawn point when the player is not holding it and the valid
 * volume contains no body with the right tag. A routine checks this at intervals. Respawn sets two
 * flags, one cleared by the next grab and the other by the next pull, so each reaction comes once
 * per respawn. Those reactions spawn or recycle pooled attachments, largely through the
 * component's own event lists, which OnEnable subscribes to and OnDisable leaves.
 */
#include "tutorial/scene/tutorial_grabbable_respawner.h"

#include <algorithm>
#include <array>

#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "core/types/layers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tutorial/hands.h"

namespace orvex {
namespace {

// Size of the overlap buffer, and so the most colliders that one check can look at.
constexpr int kMaxColliders = 32;

}  // namespace

DESCRIBE_TYPE(TutorialGrabbableRespawner) {
    FIELD(m_respawnPoint).Required();
    FIELD(m_validVolume).Required();
    FIELD(m_validTag);
    FIELD(m_grabbableToRespawn).Required();
    FIELD(m_respawnCheckFrequency);
    FIELD(m_setKinematicOnRespawn);
    FIELD(m_spawnAttachmentOnRespawn);
    FIELD(m_parentRespawnAttachment);
    FIELD(m_recycleRespawnAttachmentOnGrab);
    FIELD(m_recycleRespawnAttachmentOnPull);
    FIELD(m_respawnAttachment);
    FIELD(m_spawnAttachmentOnGrab);
    FIELD(m_parentGrabAttachment);
    FIELD(m_grabAttachment);
    FIELD(m_spawnAttachmentOnPull);
    FIELD(m_parentPullAttachment);
    FIELD(m_pullAttachment);
    FIELD(m_attachmentSpawnPosition);
    FIELD(m_onRespawn);
    FIELD(m_onGrabAfterRespawn);
    OPERATION(SpawnRespawnAttachment);
    OPERATION(RecycleRespawnAttachment);
    OPERATION(SpawnGrabAttachment);
    OPERATION(SpawnPullAttachment);
}

void TutorialGrabbableRespawner::OnEnable() {
    m_checking = StartRoutine(CheckRoutine());
    if (m_spawnAttachmentOnRespawn) {
        m_onRespawn.Subscribe(this, &Self::SpawnRespawnAttachment);
        // Nested because there is nothing to recycle unless a respawn spawns an attachment.
        if (m_recycleRespawnAttachmentOnGrab) m_onGrabAfterRespawn.Subscribe(this, &Self::RecycleRespawnAttachment);
    }
    if (m_spawnAttachmentOnGrab) m_onGrabAfterRespawn.Subscribe(this, &Self::SpawnGrabAttachment);
    Grabbable::OnObjectPulled->Subscribe(this, [this](Grabbable& grabbable, Hand&) { OnPulled(grabbable); });
}

void TutorialGrabbableRespawner::OnDisable() {
    Grabbable::OnObjectPulled->UnsubscribeAll(this);
    m_onRespawn.UnsubscribeAll(this);
    m_onGrabAfterRespawn.UnsubscribeAll(this);
    m_checking.Stop();
}

void TutorialGrabbableRespawner::OnFrame() {
    // Grabs are polled here. The flag lets only the first one after a respawn through, and a grab
    // before any respawn raises nothing.
    if (!m_hasRespawnedWaitingForGrab || !IsHeldByPlayer(m_grabbableToRespawn)) return;
    m_onGrabAfterRespawn.Raise();
    m_hasRespawnedWaitingForGrab = false;
}

bool TutorialGrabbableRespawner::IsHoldingGrabbable(const IHand& hand) const {
    // Without the first test an empty hand would equal a missing grabbable and count as holding
    // it.
    return m_grabbableToRespawn && hand.CurrentGrabbedObject() == m_grabbableToRespawn;
}

Routine TutorialGrabbableRespawner::CheckRoutine() {
    for (;;) {
        // The value is a wait in seconds, not a rate: 2 means a check every two seconds. Negative
        // values count as 0, and the first check also comes after a wait.
        co_await Seconds(std::max(m_respawnCheckFrequency, 0.0F));
        if (m_grabbableToRespawn && !IsHeldByPlayer(m_grabbableToRespawn) && !IsInPlace()) Respawn();
    }
}

bool TutorialGrabbableRespawner::IsInPlace() const {
    const Object& volume = m_validVolume->Owner();
    std::array<Ref<Collider>, kMaxColliders> buffer;
    // OverlapBox takes half extents, so a size of (2, 1, 4) is passed as (1, 0.5, 2).
    const auto hits = Physics::OverlapBox(volume.TransformPoint(m_validVolume->Center()), m_validVolume->Size() / 2.0F,
                                          volume.Rotation(), buffer, LayerMask::Of(Layers::Grabbable()));
    // Any body with the tag will do; it need not be the grabbable that is being watched.
    return std::ranges::any_of(hits, [&](const Ref<Collider>& hit) {
        const Ref<Rigidbody> body = hit->AttachedRigidbody();
        return body && body->Owner().HasTag(m_validTag);
    });
}

void TutorialGrabbableRespawner::Respawn() {
    if (const Ref<Rigidbody> body = m_grabbableToRespawn->Rigidbody()) {
        // Without this the object would carry its fall or throw on from the respawn point.
        body->SetVelocity(kZero);
        body->SetAngularVelocity(kZero);
        if (m_setKinematicOnRespawn) body->SetKinematic(true);
    }
    m_grabbableToRespawn->Owner().SetPose(m_respawnPoint->Position(), m_respawnPoint->Rotation());
    // Two flags, because a grab without a pull must leave the pull reaction pending.
    m_hasRespawnedWaitingForGrab = m_hasRespawnedWaitingForPull = true;
    m_onRespawn.Raise();
}

void TutorialGrabbableRespawner::OnPulled(const Grabbable& grabbable) {
    // The event reports pulls of other grabbables too, and this one may be pulled again without a
    // respawn in between.
    if (m_grabbableToRespawn != &grabbable || !m_hasRespawnedWaitingForPull) return;
    if (m_spawnAttachmentOnRespawn && m_recycleRespawnAttachmentOnPull) RecycleRespawnAttachment();
    if (m_spawnAttachmentOnPull) SpawnPullAttachment();
    // Ends the kinematic state that Respawn set. A grab alone does not do so here.
    if (m_setKinematicOnRespawn && grabbable.Rigidbody()) grabbable.Rigidbody()->SetKinematic(false);
    m_hasRespawnedWaitingForPull = false;
}

Ref<PooledObject> TutorialGrabbableRespawner::SpawnAttachment(const Ref<PooledObject>& attachment,
                                                              bool parented) const {
    // With a parent the attachment moves along with the grabbable; without one it stays where it
    // was spawned.
    const Ref<PooledObject> spawned =
        ObjectPool::GetObject(attachment, m_attachmentSpawnPosition->Position(), m_attachmentSpawnPosition->Rotation(),
                              parented ? &m_grabbableToRespawn->Owner() : nullptr);
    if (spawned) spawned->Owner().SetActive(true);
    return spawned;
}

void TutorialGrabbableRespawner::SpawnRespawnAttachment() {
    // The reference is kept for RecycleRespawnAttachment. Grab and pull attachments are not
    // remembered, so nothing here recycles them.
    m_grabbedRespawnAttachment = SpawnAttachment(m_respawnAttachment, m_parentRespawnAttachment);
}

void TutorialGrabbableRespawner::RecycleRespawnAttachment() {
    // Emptying the field first makes a second call harmless, as when both the grab and the pull
    // are set to recycle.
    if (const Ref<PooledObject> attachment = std::exchange(m_grabbedRespawnAttachment, {})) attachment->Recycle();
}

void TutorialGrabbableRespawner::SpawnGrabAttachment() { SpawnAttachment(m_grabAttachment, m_parentGrabAttachment); }

void TutorialGrabbableRespawner::SpawnPullAttachment() { SpawnAttachment(m_pullAttachment, m_parentPullAttachment); }

}  // namespace orvex
