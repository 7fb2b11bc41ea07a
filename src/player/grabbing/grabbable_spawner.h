#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class PooledObjectSpawner;

/// Keeps a set of spawners supplied with things to grab.
class GrabbableSpawner : public Component {
    DECLARE_TYPE(GrabbableSpawner, Component);

public:
    virtual void RespawnAll();
    virtual void SpawnIfNoValidObjectInVolume();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    std::vector<Ref<PooledObjectSpawner>> m_spawners;

private:
    void OnCountdownStarted();
    void OnGameOver() { m_isInGame = false; }
    void ClearAll(bool showEffects);
    void Refill();

    float m_respawnCheckFrequency = 3;   ///< Seconds between checks.
    bool m_keepAllSpawnersFull = false;  ///< Otherwise one object waits at a time, at a random spawner.
    bool m_disableSpawnedGrabbablesDuringGameplay = false;
    bool m_onlyKeepSpawnedInRadius = false;
    float m_spawnedRadius = 2;  ///< Metres from this object to the player.

    float m_waitTime = 0;
    bool m_hasSpawnedGrabbable = true;
    bool m_isInGame = false;
};

}  // namespace orvex
