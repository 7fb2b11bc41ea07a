/*
 * Keeps a portal's collider, displays and colour in step with whether its unlockable has been
 * earned, and starts the journey when the player walks in. `OnStart` and `OnEnable` both go
 * through `FollowUnlockable`, which reads the present state and subscribes only while the portal
 * is locked; `OnDisable` drops that subscription. The trigger calls the virtual `Teleport`, so the
 * multiplayer portal changes what the journey is and leaves the locking as it stands.
 */
#include "world/portals/teleport_portal.h"

#include "audio/sounds/sound.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/collider.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/renderer.h"
#include "engine/text/text_graphic.h"
#include "platform/session.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(TeleportPortal) {
    FIELD(m_teleportDestination);
    FIELD(m_unlockableObject);
    FIELD(m_unlockedColor);
    FIELD(m_lockedColor);
    FIELD(m_lockedDisplay);
    FIELD(m_unlockedDisplay);
    FIELD(m_portalRenderer);
    FIELD(m_portalDestinationTexture);
    FIELD(m_onTeleportStartSound);
    FIELD(m_onTeleportEndSound);
    FIELD(m_onTeleport);
    OPERATION(Teleport);
    OPERATION(SetUnlockStatus);
    OPERATION(UnlockPortal);
}

void TeleportPortal::Check(Faults& faults) const {
    if (!GetComponent<Collider>()) faults.emplace_back("it needs a trigger collider on its object");
}

void TeleportPortal::OnStart() {
    m_collider = GetComponent<Collider>();
    if (m_portalRenderer) m_portalRenderer->OwnMaterial().SetTexture("_ReflectionTex", m_portalDestinationTexture);
    FollowUnlockable();
}

// A disabled portal is not subscribed and misses an unlock, so the state is read anew here.
void TeleportPortal::OnEnable() {
    // The first time is left to `OnStart`, by which the default unlocks have been given.
    if (m_collider) FollowUnlockable();
}

void TeleportPortal::OnDisable() {
    if (m_unlockableObject) m_unlockableObject->OnUnlock.Unsubscribe(this, &Self::UnlockPortal);
}

void TeleportPortal::FollowUnlockable() {
    const bool unlocked = !m_unlockableObject || m_unlockableObject->IsUnlocked();
    SetUnlockStatus(unlocked);
    // Not unlocked implies that `m_unlockableObject` is set, since a portal without one counts as
    // unlocked above.
    if (!unlocked) m_unlockableObject->OnUnlock.Subscribe(this, &Self::UnlockPortal);
}

void TeleportPortal::SetUnlockStatus(bool unlocked) {
    // The lock works through the collider alone: `Teleport` does not ask for it, so a direct call
    // moves the player from a locked portal too.
    if (m_collider) m_collider->SetEnabled(unlocked);
    if (m_unlockedDisplay) m_unlockedDisplay->SetActive(unlocked);
    if (m_lockedDisplay) m_lockedDisplay->SetActive(!unlocked);
    if (m_portalRenderer)
        m_portalRenderer->OwnMaterial().SetColor("_OverlayColor", unlocked ? m_unlockedColor : m_lockedColor);
}

void TeleportPortal::OnTriggerEnter(Collider& other) {
    if (other.Owner().HasTag("Player")) Teleport();
}

void TeleportPortal::Teleport() {
    Player::Instance->Teleport(m_teleportDestination, {.onTeleport = {this, [this] { m_onTeleport.Raise(); }},
                                                       .startSound = m_onTeleportStartSound,
                                                       .endSound = m_onTeleportEndSound});
}

DESCRIBE_TYPE(TeleportPortalMultiplayer) {
    FIELD(m_teleportType);
    FIELD(m_modeText);
    FIELD(m_textPublic);
    FIELD(m_textPrivate);
    FIELD(m_roomName);
    OPERATION(SetTeleportType);
}

void TeleportPortalMultiplayer::Teleport() {
    using Platform::Session;
    // Only the plain `Teleport` case uses the base class's sounds and raises `m_onTeleport`. The
    // others give `Session` the destination, and `JoinPrivate` the room name as well.
    switch (m_teleportType) {
        case TeleportType::Teleport: TeleportPortal::Teleport(); break;
        case TeleportType::AutoConnect: Session::Connect({.area = Destination()}); break;
        case TeleportType::HostPrivate: Session::Connect({.isPublic = false, .area = Destination()}); break;
        case TeleportType::JoinPrivate:
            Session::Connect({.roomName = m_roomName, .isPublic = false, .area = Destination()});
            break;
        case TeleportType::Disconnect: Session::Disconnect(Destination()); break;
    }
}

void TeleportPortalMultiplayer::SetTeleportType(TeleportType teleportType, std::string roomName) {
    m_teleportType = teleportType;
    m_roomName = std::move(roomName);
    const bool isPrivate = teleportType == TeleportType::HostPrivate || teleportType == TeleportType::JoinPrivate;
    // Plain teleports and disconnects get a default string, which replaces the text of an earlier
    // type. The localised string is kept rather than its text, so that `OnLocalize` can read the
    // text again later.
    m_currentLocalizedString = isPrivate                                   ? m_textPrivate
                               : teleportType == TeleportType::AutoConnect ? m_textPublic
                                                                           : LocalisedString();
    OnLocalize();
}

void TeleportPortalMultiplayer::OnLocalize() {
    if (m_modeText) m_modeText->SetText(m_currentLocalizedString.Text());
}

}  // namespace orvex
