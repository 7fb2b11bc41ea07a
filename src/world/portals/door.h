#pragma once

#include "core/unlockables/unlockable_world_section.h"
#include "world/portals/scene_lod_portal.h"

namespace engine {
class OcclusionPortal;
}

namespace orvex {

/// A passage that opens as the player comes up to it and closes behind them. Its events move its leaves.
class Door : public SceneLODPortal, public ILockedDoor {
    DECLARE_TYPE(Door, SceneLODPortal, ILockedDoor);

public:
    void OnEnter(Collider* other) override;
    void OnExit(Collider* other) override;

    using SceneLODPortal::Open;
    /// With levels of detail in use, only while the player is inside it.
    void Open(bool immediately);
    void Close(bool immediately);
    void Unlock();
    void UnlockDoor() override { Unlock(); }

private:
    bool IsInert() const { return m_stopLODSWhenLocked && m_locked; }
    void SetDoorOpened(bool opened);

    Ref<OcclusionPortal> m_occlusionPortal;  ///< Optional.
    bool m_locked = false;                   ///< Until `Unlock`, it neither opens nor closes.
    bool m_stopLODSWhenLocked = false;
    EventList<> m_onOpen;
    EventList<> m_onOpenImmediately;
    EventList<> m_onClose;
    EventList<> m_onCloseImmediately;
    EventList<> m_onUnlock;

    bool m_opened = false;
};

}  // namespace orvex
