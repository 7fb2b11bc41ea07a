/*
 * Adapts the live player's rig and head camera on request, and does nothing without a player. One
 * part shifts the rig by a limited step; the other swaps both clipping planes between configured
 * and recorded values.
 */
#include "world/utility/view_adjusters.h"

#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(GameHeightAdjuster) {
    FIELD(m_maxHeightAdjustment);
    OPERATION(AdjustPlayerHeight);
}

DESCRIBE_TYPE(CameraClippingPlaneModifier) {
    FIELD(m_modifiedNearClippingPlane);
    FIELD(m_modifiedFarClippingPlane);
    OPERATION(SetModificationActive);
}

void GameHeightAdjuster::AdjustPlayerHeight() const {
    if (!Player::Instance) return;
    // With this object at 1.2 and the head at 1.9, the rise is -0.7, which the default limit cuts
    // to -0.5. A second call then covers the other -0.2.
    const float rise = Owner().Position().y - Player::Instance->HeadPosition().y;
    Player::Instance->Owner().Translate(kUp * Clamp(rise, -m_maxHeightAdjustment, m_maxHeightAdjustment));
}

void CameraClippingPlaneModifier::SetModificationActive(bool active) {
    if (!Player::Instance || active == m_isModificationActive) return;
    const Ref<Camera> head = Player::Instance->Camera();
    // The rig may have come after the start hook, or the call before it.
    RecordDefaults();
    head->SetNearPlane(active ? m_modifiedNearClippingPlane : m_defaultNearClippingPlane);
    head->SetFarPlane(active ? m_modifiedFarClippingPlane : m_defaultFarClippingPlane);
    m_isModificationActive = active;
}

void CameraClippingPlaneModifier::RecordDefaults() {
    // Recorded once, before the first change, so that modified planes are not taken for the
    // defaults later.
    if (!Player::Instance || m_hasDefaults) return;
    const Ref<Camera> head = Player::Instance->Camera();
    m_defaultNearClippingPlane = head->NearPlane();
    m_defaultFarClippingPlane = head->FarPlane();
    m_hasDefaults = true;
}

}  // namespace orvex
