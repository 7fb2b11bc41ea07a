#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace orvex {

class Fruit;
class FruitConfig;
class GameEventGamePaused;
class SpawnableFruit;

/// Puts fruit into play for a wave, and tracks them until they die. Bombs count as fruit here.
class SpawnerBase : public Component {
    DECLARE_TYPE(SpawnerBase, Component);

public:
    /// A request for one fruit.
    struct SpawnData {
        Ref<SpawnableFruit> m_fruit;
        int m_waveId = 0;
    };

    virtual void Spawn(const SpawnData& data) = 0;
    /// Placed, but not launched. Empty when the fruit manager gives none.
    virtual Ref<Fruit> SpawnFruit(const Ref<FruitConfig>& config, int waveId);
    /// Stops tracking it.
    virtual void HandleKilledFruit(Fruit& fruit);
    virtual Vec3 GetNextFruitPosition();

    Object& SpawnTransform() const { return m_spawnFrom ? *m_spawnFrom : Owner(); }
    void OnSpawnerFinishedInvoke() { OnSpawnerFinished.Raise(); }

    Event<> OnSpawnerFinished;
    bool IsRunning = false;  ///< Only the queued spawner keeps it.
    std::vector<Ref<Fruit>> SpawnedFruit;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void OnSpawnedFruitSkewered(Fruit& /*fruit*/) {}
    virtual void OnSpawnedFruitDestroyed(Fruit& fruit) { HandleKilledFruit(fruit); }
    virtual void OnSpawnedFruitSliced(Fruit& /*fruit*/) {}
    /// In wave time. A delay of 0 or less costs no frame.
    virtual Routine WaitForSecondsScaled(float delay);
    virtual void OnGamePaused(const GameEventGamePaused& event);

    /// This frame in wave time. Without a wave manager, that is scaled time, less pauses.
    float WaveDelta() const;
    /// Sends it flying at a random launch velocity.
    void Throw(Fruit& fruit) const;
    /// Hears of its cut, skewer and end.
    void Watch(Fruit& fruit);

    Ref<Object> m_spawnFrom;                                       ///< Its own object when empty.
    RangedVector3 m_velocity{{0, 1, 0}, {0, 1, 0}};                ///< In the spawn point's axes.
    RangedVector3 m_acceleration{{0, -9.81F, 0}, {0, -9.81F, 0}};  ///< In the world's, as are both offsets.
    RangedVector3 m_positionOffset;
    RangedVector3 m_hierarchyPositionOffset;  ///< Moves a `Spawner` as a whole, for each run.
    RangedVector3 m_rotation{{0, 0, 0}, {360, 360, 360}};
    RangedFloat m_scale{1, 1};

    bool m_isPaused = false;
};

}  // namespace orvex
