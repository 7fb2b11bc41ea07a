/*
 * Keeps the portal's teleport type in step with three toggles. The toggles call the SetMode
 * methods, which write to the portal. A session start, or the component's own start, goes the
 * other way: it reads the session's room and switches on the matching toggle.
 */
#include "multiplayer/entry/multiplayer_mode_selector.h"

#include "engine/ui/controls/toggle.h"
#include "platform/session.h"
#include "world/portals/teleport_portal.h"

namespace orvex {

DESCRIBE_TYPE(MultiplayerModeSelector) {
    FIELD(m_portal).Required();
    FIELD(m_publicToggle);
    FIELD(m_hostPrivateToggle);
    FIELD(m_joinPrivateToggle);
    OPERATION(SetModePublic);
    OPERATION(SetModeHostPrivate);
    OPERATION(SetModeJoinPrivate);
}

void MultiplayerModeSelector::OnEnable() {
    Platform::Session::OnStartGame->Subscribe(this, &MultiplayerModeSelector::OnSessionStarted);
}

void MultiplayerModeSelector::OnDisable() {
    Platform::Session::OnStartGame->Unsubscribe(this, &MultiplayerModeSelector::OnSessionStarted);
}

void MultiplayerModeSelector::OnStart() {
    // Sets the portal directly, so that it has a mode even without a session or toggles. This
    // comes first because ShowCurrentRoom may replace it with the current room's mode.
    SetModePublic(true);
    ShowCurrentRoom();
}

void MultiplayerModeSelector::OnSessionStarted(bool /*started*/) { ShowCurrentRoom(); }

void MultiplayerModeSelector::ShowCurrentRoom() {
    const Ref<Platform::ISession> session = Platform::Session::Current;
    // Outside a game the toggles and the portal stay as they are.
    if (!session || !session->InGame()) return;
    // A private room other than the shared one is a room of invited friends, whoever hosts it.
    const Ref<engine::Toggle> room = session->IsPublic()                       ? m_publicToggle
                                     : session->RoomName() == kPrivateRoomName ? m_joinPrivateToggle
                                                                               : m_hostPrivateToggle;
    // A private room named 000000 picks the join toggle, and one with another name the host
    // toggle. If that toggle is unassigned, the portal keeps its mode.
    if (room) room->SetIsOn(true);
}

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
