#include "multiplayer/entry/multiplayer_mode_selector.h"

#include "world/portals/teleport_portal.h"

namespace orvex {

DESCRIBE_TYPE(MultiplayerModeSelector) {
    FIELD(m_portal).Required();
    OPERATION(SetModePublic);
    OPERATION(SetModeHostPrivate);
    OPERATION(SetModeJoinPrivate);
}

void MultiplayerModeSelector::OnStart() { SetModePublic(true); }

void MultiplayerModeSelector::SetModePublic(bool isOn) {
    if (isOn) m_portal->SetTeleportType(TeleportPortalMultiplayer::TeleportType::AutoConnect, "");
}

void MultiplayerModeSelector::SetModeHostPrivate(bool isOn) {
    if (isOn) m_portal->SetTeleportType(TeleportPortalMultiplayer::TeleportType::HostPrivate, "");
}

void MultiplayerModeSelector::SetModeJoinPrivate(bool isOn) {
    if (isOn) m_portal->SetTeleportType(TeleportPortalMultiplayer::TeleportType::JoinPrivate, kPrivateRoomName);
}

}  // namespace orvex
