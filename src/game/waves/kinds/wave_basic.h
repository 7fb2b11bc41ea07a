#pragma once

#include <vector>

#include "game/waves/wave.h"

namespace orvex {

class Fruit;
class Spawner;

/// Starts its spawners together, and once they have all finished, ends by its end behaviour. Delays are in wave time.
class WaveBasic : public Wave {
    DECLARE_TYPE(WaveBasic, Wave);

public:
    enum class WaveEndBehaviour {
        AfterDelay,
        ImmediatelyAfterAllFruitKilled,             ///< As `AfterDelay`, but spawners with no fruit left are cut short.
        ProlongUntilAllFruitKilled,                 ///< After the delay, and not before its fruit are dead or skewered.
        ProlongWhileAnyFruitOrBombActiveWithDelay,  ///< When the air is clear, or after the delay at the latest.
    };

    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override;

    /// Cuts its spawners short once `m_immediateEndDelay` has passed.
    void StartPrematureEnding();

    virtual bool HasSpawnedAllFruit() const;
    int GetNumFruitSpawned(bool includeBombs) const;
    /// And not yet finished.
    int SpawnersStarted() const { return m_spawnersStarted; }

protected:
    void OnFrame() override;
    void StartSpawningInternal() override;

    virtual Routine SpawnAll();
    virtual void Spawn(Spawner& spawner);
    virtual void OnSpawnerFinished();
    /// Of the fruit that it registered with the manager, those that never flew or were bombs: none can be waited for.
    virtual int CountUnfilledLaunches() const;

    int m_spawnersStarted = 0;

private:
    Routine Begin();
    Routine End();
    bool IsEndDue(float elapsed, int fruitToKill) const;

    bool IsOwnFruit(const Fruit& fruit) const;
    int CountKilled() const { return static_cast<int>(m_deadFruitIds.size() + m_skeweredFruitIds.size()); }
    void OnFruitKilled(Fruit& fruit);
    void OnFruitSkewered(Fruit& fruit);
    void SkipNextSpawnerDelay(Spawner& cleared);
    void StopListeningTo(Spawner& spawner);
    void StopListeningToFruit();

    WaveEndBehaviour m_endBehaviour = WaveEndBehaviour::ImmediatelyAfterAllFruitKilled;
    float m_startDelay = 0;
    float m_endDelay = 0;
    float m_immediateEndDelay = 0.5F;  ///< Scaled seconds, which a pause does not stop.
    bool m_rollFruitToSpawnOnWaveStart = false;
    std::vector<Ref<Spawner>> m_spawnerList;  ///< Empty entries are skipped.

    std::vector<int> m_deadFruitIds;
    std::vector<int> m_skeweredFruitIds;  ///< And not yet dead.
    bool m_isPrematureEnding = false;
    float m_prematureEndTimer = 0;
};

}  // namespace orvex
