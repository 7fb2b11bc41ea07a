/*
 * Shows a clip's bolts while it is attached, and makes it a falling body once it is ejected.
 * Delayed changes to the bolts are kept as optional countdowns that OnFrame runs down, then
 * applied by calling the same method again with a delay of 0. The object is pooled, so Attach has
 * to undo what an earlier Eject did.
 */
#include "gameplay/weapons/crossbow/crossbow_clip.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace orvex {
namespace {

constexpr float kSecondsOnTheGround = 5;

// An empty delay never runs out. The caller has to clear one that has, or it would fire every
// frame.
bool RunsOut(std::optional<float>& delay) { return delay && (*delay -= Time::Delta()) <= 0; }

}  // namespace

DESCRIBE_TYPE(CrossbowClip) {
    FIELD(m_visualBolts);
    FIELD(m_clipDetachSound);
    FIELD(m_clipEjectionForce);
    FIELD(m_disappearSmokeTemplate);
}

void CrossbowClip::OnCreate() {
    m_pooledObject = GetComponent<PooledObject>();
    m_collider = GetComponent<Collider>();
    m_pooledObject->OnRecycle.Subscribe(this, &CrossbowClip::OnRecycle);
}

void CrossbowClip::Attach() {
    // A clip back from the pool may still have the body from its last ejection, and would fall off
    // the crossbow.
    if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) Destroy(*body);
    m_collider->SetEnabled(false);
    Owner().SetLocalPose(kZero, {});
    UpdateBoltsVisibility(static_cast<int>(m_visualBolts.size()), 0);
}

void CrossbowClip::Eject(std::span<const Ref<Collider>> crossbowColliders) {
    if (m_clipDetachSound) m_clipDetachSound->Play(AudioManager::Instance(), Owner().Position());
    Owner().SetParent(nullptr);
    m_collider->SetEnabled(true);
    Owner().AddComponent<Rigidbody>().SetVelocity(-Owner().Up() * m_clipEjectionForce);
    // The clip starts out inside the crossbow, and would otherwise be pushed away by its
    // colliders.
    for (const Ref<Collider>& other : crossbowColliders) Physics::IgnoreCollision(*m_collider, *other);
    m_pooledObject->RecycleAfterDelay(kSecondsOnTheGround);
}

void CrossbowClip::DisableArrowAtTop(float delay) {
    m_topBoltDelay = delay > 0 ? std::optional(delay) : std::nullopt;
    if (!m_topBoltDelay && !m_visualBolts.empty()) m_visualBolts.front()->SetActive(false);
}

void CrossbowClip::UpdateBoltsVisibility(int count, float delay) {
    m_boltCount = count;
    m_boltCountDelay = delay > 0 ? std::optional(delay) : std::nullopt;
    if (m_boltCountDelay) return;
    // With a count of 3 the first two show, as the third is in the notch. Counts of 1 and 0 show
    // none.
    for (int i = 0; i < std::ssize(m_visualBolts); ++i) m_visualBolts[i]->SetActive(i < count - 1);
}

void CrossbowClip::OnFrame() {
    if (RunsOut(m_topBoltDelay)) DisableArrowAtTop(0);
    // Comes second, so if both run out in one frame the count decides whether the top bolt shows.
    if (RunsOut(m_boltCountDelay)) UpdateBoltsVisibility(m_boltCount, 0);
}

void CrossbowClip::OnRecycle() {
    ObjectPool::GetObject(m_disappearSmokeTemplate, Owner().Position(), Owner().Rotation());
}

}  // namespace orvex
