/*
 * Shows the teleport aim as a line, with a marker for the drop. Copies of two templates are made
 * once and then only switched on and off. The machine's aim events set a flag that decides whether
 * the marker may show, while each update of the aim data supplies the points. Leaving the aim, an
 * interruption and the removal of the handlers all end in the same hiding step.
 */
#include "engine/render/components/line_renderer.h"
#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

/// Draws the aim's arc, and marks the point from which it drops straight down.
class TeleportAimVisualLaser : public TeleportSupport {
    DECLARE_TYPE(TeleportAimVisualLaser, TeleportSupport);

private:
    void OnCreate() override;
    void AddEventHandlers() override;
    void RemoveEventHandlers() override;

    void EnterAimState();
    void ExitAimState();
    void UpdateAimData(const AimData& aimData);

    Ref<LineRenderer> m_laserTemplate;
    Ref<Object> m_teleportDropDownIndicatorTemplate;

    Ref<LineRenderer> m_lineRenderer;
    Ref<Object> m_teleportDropDownIndicator;
    bool m_isAiming = false;
};

DESCRIBE_TYPE(TeleportAimVisualLaser) {
    FIELD(m_laserTemplate).Required();
    FIELD(m_teleportDropDownIndicatorTemplate).Required();
}

void TeleportAimVisualLaser::OnCreate() {
    // The template goes inactive before it is copied. Unlike the marker, the line's copy is not
    // switched off separately here, so keep this order.
    m_laserTemplate->Owner().SetActive(false);
    m_lineRenderer = Instantiate(*m_laserTemplate, &Owner());
    m_teleportDropDownIndicator = Instantiate(*m_teleportDropDownIndicatorTemplate, &Owner());
    m_teleportDropDownIndicator->SetActive(false);
}

void TeleportAimVisualLaser::AddEventHandlers() {
    LocomotionTeleport->EnterStateAim.Subscribe(this, &Self::EnterAimState);
    LocomotionTeleport->ExitStateAim.Subscribe(this, &Self::ExitAimState);
    // An interruption hides the line and marker just as a normal exit does.
    LocomotionTeleport->Interrupted.Subscribe(this, &Self::ExitAimState);
    LocomotionTeleport->UpdateAimData.Subscribe(this, &Self::UpdateAimData);
}

void TeleportAimVisualLaser::RemoveEventHandlers() {
    LocomotionTeleport->EnterStateAim.UnsubscribeAll(this);
    LocomotionTeleport->ExitStateAim.UnsubscribeAll(this);
    LocomotionTeleport->Interrupted.UnsubscribeAll(this);
    LocomotionTeleport->UpdateAimData.UnsubscribeAll(this);
    // No exit event can arrive once the handlers are gone, so an aim still showing is hidden here.
    ExitAimState();
}

void TeleportAimVisualLaser::EnterAimState() {
    m_isAiming = true;
    m_lineRenderer->Owner().SetActive(true);
}

void TeleportAimVisualLaser::ExitAimState() {
    m_isAiming = false;
    // The handlers' removal also leads here, so either object may be missing.
    if (m_lineRenderer) m_lineRenderer->Owner().SetActive(false);
    if (m_teleportDropDownIndicator) m_teleportDropDownIndicator->SetActive(false);
}

void TeleportAimVisualLaser::UpdateAimData(const AimData& aimData) {
    const std::vector<Vec3>& points = aimData.Points;
    // Aim data may arrive outside the aim state; the line then takes the points, but the marker
    // stays hidden.
    const bool dropsDown = m_isAiming && aimData.m_dropDownOnLastPoint;
    m_lineRenderer->SetPositions(points);
    m_teleportDropDownIndicator->SetActive(dropsDown);
    // The last point is the foot of the drop, so the marker goes on the one before it: the second
    // of three. The size is unsigned, and subtracting 2 from less would wrap; a shorter path
    // leaves the marker where it was.
    if (dropsDown && points.size() >= 2) m_teleportDropDownIndicator->SetPosition(points[points.size() - 2]);
}

}  // namespace orvex
