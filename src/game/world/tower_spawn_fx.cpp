/*
 * Plays the shot and then takes one of two paths: it restarts objects that are already there, or
 * places one from the pool.
 */
#include "game/world/tower_spawn_fx.h"

#include "core/pools/object_pool.h"
#include "engine/animation/animator/animator.h"

namespace orvex {
namespace {

// Switching on an object that is already on would change nothing, so it goes off first.
void Restart(Object& object) {
    object.SetActive(false);
    object.SetActive(true);
}

}  // namespace

DESCRIBE_TYPE(TowerSpawnFX) {
    FIELD(m_enableChildObject);
    FIELD(effectOffset);
    FIELD(m_effectTemplate);
    OPERATION(SpawnFX);
}

void TowerSpawnFX::SpawnFX(bool enableChild) {
    const Ref<Animator> animator = GetComponentInChildren<Animator>();
    animator->Play("Shoot");
    if (enableChild) return RestartChildren();

    const Ref<Object> effect = ObjectPool::GetObject(m_effectTemplate);
    if (!effect) return;
    const Object& place = m_enableChildObject ? *m_enableChildObject : animator->Owner();
    // Kept off until it is in place, so that it does not start at its former pose.
    effect->SetActive(false);
    effect->SetPose(place.Position() + place.Rotation() * (m_enableChildObject ? kZero : effectOffset),
                    place.Rotation());
    effect->SetActive(true);
}

void TowerSpawnFX::RestartChildren() {
    if (m_enableChildObject) return Restart(*m_enableChildObject);
    // The count is read anew each time, as a restart may change the children.
    for (std::size_t i = 0; i < Owner().Children().size(); ++i) Restart(*Owner().Children()[i]);
}

}  // namespace orvex
