/*
 * Reports hits on a scene object, whether from arrows, collisions or a bound operation. All of
 * them end in OnInteraction, which shares one timer among them, so a collision soon after an arrow
 * is dropped.
 */
#include "analytics/triggers/analytics_scene_interactable.h"

#include "analytics/analytics_service.h"
#include "analytics/events/application_events.h"
#include "core/types/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "gameplay/surfaces/environment_hit.h"
#include "platform/game_status.h"

namespace orvex::Analytics {

DESCRIBE_TYPE(AnalyticsSceneInteractable) {
    FIELD(m_useCollisionEvents);
    FIELD(m_collisionMask);
    FIELD(m_overrideObjectName);
    FIELD(m_newObjectName);
    FIELD(m_maxInteractInterval);
    OPERATION(OnArrowInteraction);
    OPERATION(OnInteraction);
}

void AnalyticsSceneInteractable::OnStart() {
    // An object that already has an EnvironmentHit keeps its setup, and arrows are then reported
    // only if something else calls OnArrowInteraction.
    if (GetComponent<EnvironmentHit>()) return;
    EnvironmentHit::HitType& arrowHit = Owner().AddComponent<EnvironmentHit>().m_hitTypes.emplace_back();
    arrowHit.m_layers = LayerMask::Of(Layers::Projectile());
    arrowHit.m_onHitEvent.Subscribe(this, &AnalyticsSceneInteractable::OnArrowInteraction);
}

void AnalyticsSceneInteractable::OnInteraction(const std::string& objectThatInteracted) {
    if (m_interactionTimer > 0) return;
    // OnFrame can leave the timer slightly below 0, and adding carries that over: -0.02 plus 5
    // gives 4.98.
    m_interactionTimer += m_maxInteractInterval;
    const Platform::IAreaStatus* areas = Platform::IAreaStatus::Instance.Get();
    AnalyticsService::EmitEvent(
        Events::SceneInteraction{.areaName = areas ? areas->CurrentArea() : AreaType::Unknown,
                                 .objectInteracted = m_overrideObjectName ? m_newObjectName : Owner().Name(),
                                 .interactionSource = objectThatInteracted});
}

void AnalyticsSceneInteractable::OnFrame() {
    // Counting stops once the timer is no longer positive. Otherwise idle time would pile up below
    // 0 and swallow the next interval.
    if (m_interactionTimer > 0) m_interactionTimer -= Time::UnscaledDelta();
}

void AnalyticsSceneInteractable::OnCollisionEnter(const Collision& collision) {
    const Object& other = collision.collider->Owner();
    // Both the switch and the layer mask must allow the collision; the other object's name becomes
    // the source.
    if (m_useCollisionEvents && m_collisionMask.Contains(other.Layer())) OnInteraction(other.Name());
}

}  // namespace orvex::Analytics
