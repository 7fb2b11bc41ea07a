/*
 * Places the landing marker from the machine's updates, keeping the validity and landing rotation
 * for others to read. It stays hidden from enabling until an update brings a position.
 */
#include "player/locomotion/teleport/teleport_destination.h"

namespace orvex {

DESCRIBE_TYPE(TeleportDestination) {
    FIELD(m_positionIndicator).Required();
    FIELD(m_orientationIndicator);
}

void TeleportDestination::OnEnable() {
    m_positionIndicator->SetActive(false);
    if (m_orientationIndicator) m_orientationIndicator->SetActive(false);
    // The machine must be assigned before this component is enabled.
    m_locomotionTeleport->UpdateTeleportDestination.Subscribe(this, &Self::UpdateTeleportDestination);
}

void TeleportDestination::OnDisable() {
    if (m_locomotionTeleport) m_locomotionTeleport->UpdateTeleportDestination.UnsubscribeAll(this);
}

// With a listener, recycling is left to it; without one, the marker is recycled at once.
void TeleportDestination::OnDeactivated() { Deactivated.HasHandlers() ? Deactivated.Raise(*this) : Recycle(); }

void TeleportDestination::UpdateTeleportDestination(bool isValidDestination, std::optional<Vec3> position,
                                                    std::optional<Quat> rotation, std::optional<Quat> landingRotation) {
    IsValidDestination = isValidDestination;
    m_landingRotation = landingRotation.value_or(Quat());
    m_positionIndicator->SetActive(position.has_value());
    // Without a position the marker keeps its last place, though the validity and landing rotation
    // above are already updated.
    if (!position) return;

    Owner().SetPosition(*position);
    // Without an orientation indicator the whole marker turns instead.
    if (rotation) (m_orientationIndicator ? *m_orientationIndicator : Owner()).SetRotation(*rotation);
    if (m_orientationIndicator) m_orientationIndicator->SetActive(rotation.has_value());
}

}  // namespace orvex
