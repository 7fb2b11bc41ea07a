#pragma once

#include "player/grabbing/grabbable_spawner.h"

namespace orvex {

/// Keeps every one of its spawners holding a networked grabbable, refilled by the host: one that was taken or has
/// wandered off its spawner is replaced. A client leaves it all to the host.
class SyncedGrabbableSpawner : public GrabbableSpawner {
    DECLARE_TYPE(SyncedGrabbableSpawner, GrabbableSpawner);

public:
    /// On the host only.
    void RespawnAll() override;
    void SpawnIfNoValidObjectInVolume() override;

protected:
    void OnFrame() override;

private:
    static bool IsHostOrAlone();

    bool m_grabbableAttachedToSpawner = false;
    float m_grabbableCheckRange = 0.1F;  ///< Metres from its spawner at which a grabbable counts as gone.
};

}  // namespace orvex
