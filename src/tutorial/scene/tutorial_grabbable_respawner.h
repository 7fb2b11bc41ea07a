#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
}

namespace orvex {

class Grabbable;
class IHand;
class PooledObject;

/// Puts a practice object back when it is neither held nor within its volume.
class TutorialGrabbableRespawner : public Component {
    DECLARE_TYPE(TutorialGrabbableRespawner, Component);

public:
    bool IsHoldingGrabbable(const IHand& hand) const;

    void SpawnRespawnAttachment();
    void RecycleRespawnAttachment();
    void SpawnGrabAttachment();
    void SpawnPullAttachment();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Routine CheckRoutine();
    bool IsInPlace() const;
    void Respawn();
    void OnPulled(const Grabbable& grabbable);
    Ref<PooledObject> SpawnAttachment(const Ref<PooledObject>& attachment, bool parented) const;

    Ref<Object> m_respawnPoint;
    Ref<BoxCollider> m_validVolume;
    std::string m_validTag;  ///< Any body with it counts as the object.
    Ref<Grabbable> m_grabbableToRespawn;
    float m_respawnCheckFrequency = 3;     ///< Seconds between checks.
    bool m_setKinematicOnRespawn = false;  ///< Until it is pulled.

    // Effects: at a respawn, and at the first grab and the first pull after one.
    bool m_spawnAttachmentOnRespawn = false;
    bool m_parentRespawnAttachment = false;
    bool m_recycleRespawnAttachmentOnGrab = false;
    bool m_recycleRespawnAttachmentOnPull = false;
    Ref<PooledObject> m_respawnAttachment;
    bool m_spawnAttachmentOnGrab = false;
    bool m_parentGrabAttachment = false;
    Ref<PooledObject> m_grabAttachment;
    bool m_spawnAttachmentOnPull = false;
    bool m_parentPullAttachment = false;
    Ref<PooledObject> m_pullAttachment;
    Ref<Object> m_attachmentSpawnPosition;

    EventList<> m_onRespawn;
    EventList<> m_onGrabAfterRespawn;

    bool m_hasRespawnedWaitingForGrab = false;
    bool m_hasRespawnedWaitingForPull = false;
    Ref<PooledObject> m_grabbedRespawnAttachment;
    RoutineHandle m_checking;
};

}  // namespace orvex
