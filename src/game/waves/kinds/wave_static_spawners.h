#pragma once

#include <span>
#include <vector>

#include "core/utility/ranged_values.h"
#include "game/waves/kinds/wave_basic.h"

namespace orvex {

class SpawnableFruit;
class SpawnerQueued;
class WaveManagerStaticSpawners;

/// A wave that launches through the queued spawners of the current `WaveManagerStaticSpawners`: single fruit, and
/// combos from neighbouring spawners. Each run is planned afresh.
class WaveStaticSpawners : public WaveBasic {
    DECLARE_TYPE(WaveStaticSpawners, WaveBasic);

public:
    enum class Placement { Left, Right, RandomLeftRight };

    struct WaveComboParameters {
        DECLARE_RECORD(WaveComboParameters);
        RangedInt m_comboSize;
        Ref<SpawnableFruit> m_spawnableFruit;  ///< The wave's own when empty.
    };

    int Initialise() override;
    void ResetState() override;
    void CancelAndEndSpawning() override;
    bool HasSpawnedAllFruit() const override { return m_spawnersStarted == 0 && WaveBasic::HasSpawnedAllFruit(); }

protected:
    using WaveBasic::Spawn;

    void StartSpawningInternal() override;
    Routine SpawnAll() override;
    int CountUnfilledLaunches() const override { return m_unfilledLaunches; }
    virtual void Spawn(SpawnerQueued& spawner, const Ref<SpawnableFruit>& fruit);

private:
    /// One planned launch: a single spawner, or for a combo a run of the manager's.
    struct SpawnSet {
        Ref<SpawnerQueued> m_spawner;
        int m_first = 0;
        int m_count = 0;
        Ref<SpawnableFruit> m_spawnableFruit;
        bool m_isCombo = false;
    };

    void InitSpawnSets();
    SpawnSet PlanCombo(const WaveComboParameters& combo) const;
    std::span<const Ref<SpawnerQueued>> SpawnersOf(const SpawnSet& set) const;
    Ref<SpawnerQueued> GetNextSpawner(bool useHistory, bool rebuildOnEmpty);
    Ref<SpawnerQueued> GetCustomSpawner() const;

    void OnQueueFinished();
    void OnRequestUnfilled(int waveId);
    void StopListeningToQueues();

    RangedInt m_fruitCount;  ///< Single launches.
    Ref<SpawnableFruit> m_spawnableFruit;
    float m_spawnDelay = 0;                                     ///< After the start delay.
    float m_delayBetweenFruit = 0;                              ///< At 0 all go at once, each spawner at most once.
    bool m_newSpawnerPerFruit = false;                          ///< No spawner is used again before all have been.
    std::vector<Ref<SpawnerQueued>> m_specificSpawnerSequence;  ///< For the first launches.
    bool m_useCustomSpawners = false;
    bool m_useRandomSpawnerPerFruit = true;  ///< Off, one custom spawner serves the whole run.
    Placement m_customSpawnerPlacement = Placement::RandomLeftRight;
    std::vector<Ref<SpawnerQueued>> m_customSpawnersLeft;
    std::vector<Ref<SpawnerQueued>> m_customSpawnersRight;
    bool m_useCombos = false;
    std::vector<WaveComboParameters> m_comboParameters;

    Ref<WaveManagerStaticSpawners> m_waveManager;
    std::vector<SpawnSet> m_spawnSets;
    std::vector<Ref<SpawnerQueued>> m_history;  ///< Those not yet used.
    bool m_hasHistory = false;
    Ref<SpawnerQueued> m_selectedCustomSpawner;
    std::vector<Ref<SpawnerQueued>> m_awaitedSpawners;
    int m_unfilledLaunches = 0;
};

}  // namespace orvex
