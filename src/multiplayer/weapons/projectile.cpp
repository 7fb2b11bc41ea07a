/*
 * Runs the shared life cycle of a shot's visual: activation resets its flags and takes the
 * template index from the record, and `Discard` or the manager later ends it through
 * `ReturnToPool`.
 */
#include "multiplayer/weapons/projectile.h"

#include <utility>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/pooled_object.h"
#include "engine/render/components/trail_renderer.h"

namespace orvex {

DESCRIBE_TYPE(Projectile) { FIELD(m_arrowShootSound); }

void Projectile::OnCreate() {
    m_trails = GetComponentsInChildren<TrailRenderer>(Inactive::Include);
    m_pooledObject = GetComponent<orvex::PooledObject>();
}

// Drops the trail points of this use, so that the next one does not draw a streak from the old
// place.
void Projectile::OnDisable() {
    for (const Ref<TrailRenderer>& trail : m_trails) trail->Clear();
}

void Projectile::Activate(ProjectileContext& context, ProjectileData data) {
    // Re-arms `ReturnToPool`; a reused instance would otherwise keep the flag and never go back.
    m_returned = false;
    IsTrace = false;
    IsFinished = false;
    IsDiscarded = false;
    TemplateId = data.TemplateId();
    OnActivated(context, data);
}

void Projectile::Deactivate(ProjectileContext& context) {
    IsFinished = true;
    OnDeactivated(context);
}

void Projectile::Discard() {
    IsDiscarded = true;
    OnDiscarded();
}

void Projectile::OnActivated(ProjectileContext& /*context*/, ProjectileData& data) {
    Owner().SetParent(nullptr);
    if (m_arrowShootSound) m_arrowShootSound->Play(AudioManager::Instance(), data.FirePosition());
}

void Projectile::ReturnToPool() {
    // The flag is set before recycling, so a nested or repeated call ends here.
    if (std::exchange(m_returned, true)) return;
    if (m_pooledObject) {
        m_pooledObject->Recycle();
    } else {
        Destroy(Owner());
    }
}

void Projectile::OnDiscarded() {
    IsFinished = true;
    ReturnToPool();
}

}  // namespace orvex
