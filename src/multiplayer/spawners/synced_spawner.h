#pragma once

#include "game/spawning/spawner.h"

namespace orvex {

class ISound;
class NetworkSpawner;
class SyncedFruit;

/// A wave spawner of a session: its runs happen on the host alone, where it launches networked fruit that fly by the
/// host's physics. The other devices see the fruit through the network and each shot through its `NetworkSpawner`,
/// which it needs on the same object. It is never hidden between runs.
class SyncedSpawner : public Spawner {
    DECLARE_TYPE(SyncedSpawner, Spawner);

public:
    /// On the host; nothing elsewhere.
    void Spawn(int waveId) override;
    /// On the host; nothing elsewhere, where it gives 0.
    int StartSpawning(int waveId) override;
    void ResetState() override;
    bool SpawnNextFruit(int waveId) override;
    /// Plays the shot here, and on the host announces it to the others.
    Routine PlayShootAnimation() override;

    /// How many fruit each run rolls, both bounds included.
    void SetFruitCount(RangedInt count) { m_fruitCount = count; }
    RangedInt FruitCount() const { return m_fruitCount; }
    bool IsHost() const;

    /// On the host, for each fruit it launches; the fruit is null when it is not a networked one.
    Event<SyncedSpawner&, SyncedFruit*> OnSyncedSpawn;

protected:
    void OnCreate() override;
    void Deactivate() override;
    /// Counts down in game time, not in the waves' time.
    Routine WaitForSecondsScaled(float delay) override;
    /// By the host's physics, at a random velocity, with a random gravity for a networked fruit.
    void Fly(Fruit& fruit) override;

private:
    Ref<NetworkSpawner> m_networkSpawner;
    Ref<ISound> m_shootingSound;  ///< Optional: played with each shot.
};

/// A synced spawner that puts its first fruit on a set of points, one each, for its whole life.
class SyncedSpawnerBasket : public SyncedSpawner {
    DECLARE_TYPE(SyncedSpawnerBasket, SyncedSpawner);

public:
    Vec3 GetNextFruitPosition() override;

private:
    std::vector<Ref<Object>> m_spawnPoints;
    std::vector<Ref<Object>> m_usedTransforms;
};

}  // namespace orvex
