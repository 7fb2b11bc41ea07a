/*
 * Filters the hits on a prop and runs the reactions that match the body. Collisions and triggers
 * both end in GetHit, which drops hits that come too soon or while a menu or dialog is open. It
 * then lets the matching hit types react and reports the hit once as a game event.
 */
#include "gameplay/surfaces/environment_hit.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/gameplay_events.h"
#include "core/pools/object_pool.h"
#include "engine/animation/animator/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/settings/settings_menu.h"

namespace orvex {

DESCRIBE_TYPE(EnvironmentHit::HitType) {
    FIELD(m_layers);
    FIELD(m_tag);
    FIELD(m_onHitEvent);
    FIELD(m_sound);
    FIELD(m_effectTemplate);
    FIELD(m_animator);
    FIELD(m_animTrigger);
    FIELD(m_offset);
}

DESCRIBE_TYPE(EnvironmentHit) {
    // Content knows this member by the quoted name, so the two can differ, and the string has to
    // stay as content spells it.
    FIELD_AS("m_isEnabled", m_reacts);
    FIELD(m_isTriggerCollider);
    FIELD(m_minHitRepeatTime);
    FIELD(m_allowArrowSticking);
    FIELD(m_objectID);
    FIELD(m_hitTypes);
    OPERATION_AS("SetEnabled", &EnvironmentHit::SetReactionsEnabled);
}

bool EnvironmentHit::HitType::Matches(const Object& other) const {
    return m_layers.Contains(other.Layer()) && (m_tag.empty() || other.HasTag(m_tag));
}

void EnvironmentHit::HitType::React(Vec3 hitPosition) {
    m_onHitEvent.Raise();
    if (m_sound) m_sound->Play(AudioManager::Instance(), hitPosition + m_offset);
    ObjectPool::GetObject(m_effectTemplate, hitPosition + m_offset, Quat());
    if (m_animator) m_animator->SetTrigger(m_animTrigger);
}

void EnvironmentHit::OnCollisionEnter(const Collision& collision) {
    if (!m_isTriggerCollider) GetHit(collision.rigidbody, collision.contacts[0].point);
}

void EnvironmentHit::OnTriggerEnter(Collider& other) {
    // A trigger brings no contact points, so the hit is placed where the other collider's bounds
    // come nearest to this object's position.
    if (m_isTriggerCollider) GetHit(other.AttachedRigidbody(), other.WorldBounds().ClosestPoint(Owner().Position()));
}

void EnvironmentHit::GetHit(const Ref<Rigidbody>& other, Vec3 hitPosition) {
    if (!other || !m_reacts || SettingsMenu::IsShowing() || ModalDialog::Current) return;
    // With a repeat time of 0.5, a hit at 10.0 blocks those at 10.3 and 10.5, and one at 10.6
    // passes. Even with 0, a second hit at the same time is dropped, because the difference is
    // then 0 as well.
    if (Time::Now() - m_lastHitTime <= m_minHitRepeatTime) return;
    // Noted before the matching, so a body that no hit type wants also starts the wait.
    m_lastHitTime = Time::Now();

    const Object& hitter = other->Owner();
    bool hasReacted = false;
    for (HitType& hitType : m_hitTypes) {
        if (!hitType.Matches(hitter)) continue;
        hitType.React(hitPosition);
        hasReacted = true;
    }
    if (!hasReacted) return;

    GameEventHitObject event;
    event.m_objectID = m_objectID.empty() ? Owner().Name() : m_objectID;
    event.m_hitContext = hitter.Name();
    event.Trigger();
}

}  // namespace orvex
