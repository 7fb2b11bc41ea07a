/*
 * Opens and closes a passage on top of the level-of-detail switching that it inherits. The open
 * flag lets each change raise its events once, and the occlusion portal is switched along with it.
 */
#include "world/portals/door.h"

#include "engine/render/components/occlusion_portal.h"

namespace orvex {

DESCRIBE_TYPE(Door) {
    FIELD(m_occlusionPortal);
    FIELD(m_locked);
    FIELD(m_stopLODSWhenLocked);
    FIELD(m_onOpen);
    FIELD(m_onOpenImmediately);
    FIELD(m_onClose);
    FIELD(m_onCloseImmediately);
    FIELD(m_onUnlock);
    OPERATION_AS("OpenDoor", [](Self& self, bool immediately) { self.Open(immediately); });
    OPERATION(Close);
    OPERATION(Unlock);
}

void Door::OnEnter(Collider* other) {
    if (IsInert()) return;
    // The base call has to come first, as it records the collider that Open asks for.
    SceneLODPortal::OnEnter(other);
    Open(false);
}

void Door::OnExit(Collider* other) {
    if (IsInert()) return;
    SceneLODPortal::OnExit(other);
    // Without levels of detail, leaving doesn't close the door; it stays open until Close is
    // called.
    if (m_useSceneLODs) Close(false);
}

void Door::Open(bool immediately) {
    if (m_locked || m_opened || (m_useSceneLODs && !m_playerCollider)) return;
    SetDoorOpened(true);
    (immediately ? m_onOpenImmediately : m_onOpen).Raise();
}

void Door::Close(bool immediately) {
    if (m_locked || !m_opened) return;
    SetDoorOpened(false);
    (immediately ? m_onCloseImmediately : m_onClose).Raise();
}

void Door::SetDoorOpened(bool opened) {
    m_opened = opened;
    if (m_occlusionPortal) m_occlusionPortal->SetOpen(opened);
}

void Door::Unlock() {
    if (std::exchange(m_locked, false)) m_onUnlock.Raise();
}

}  // namespace orvex
