#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "gameplay/fruit/fruit_types.h"

namespace orvex {

class Fruit;
class WaveManagerRhythm;

/// The fruit of one beat. They appear behind it, catch up to their cells and scroll with it. It counts as one wave.
class SpawnerBeatGrid : public Component {
    DECLARE_TYPE(SpawnerBeatGrid, Component);

public:
    struct SpawnInfo {
        DECLARE_RECORD(SpawnInfo);

        bool IsEmpty() const { return m_spawnableFruitIndex < 0; }

        int m_spawnableFruitIndex = -1;  ///< Into the manager's list.
        FruitSliceDirection m_requiredSliceDirection = FruitSliceDirection::None;
    };

    /// It takes a few frames.
    Routine Spawn();
    /// Removes what is left. During play, a fruit among that breaks the streak.
    void Despawn(bool duringGameplay);
    void Reset();

    /// Bombs included.
    int GetNumFruitToSpawn() const;
    /// From the top left. Null outside the grid.
    const SpawnInfo* GetFruitAtPosition(int x, int y) const;
    bool HasSpawned() const { return m_hasSpawned; }
    bool HasDespawned() const { return m_hasDespawned; }
    /// Those that have not been cut, deflected or destroyed.
    const std::vector<Ref<Fruit>>& SpawnedFruit() const { return m_spawned; }

    void Check(Faults& faults) const override;

    float m_beat = 0;
    Ref<WaveManagerRhythm> RhythmManager;

private:
    void OnCreate() override { m_id = ++*s_beatGridId; }

    bool SpawnCell(int x, int y);
    Vec3 CellPosition(int x, int y) const;
    void CatchUp(Fruit& fruit, Vec3 cell);
    void OnFruitRemoved(Fruit& fruit);

    static inline PerRun<int> s_beatGridId;

    std::vector<SpawnInfo> m_spawnGrid;  ///< Row by row.
    int m_columns = 0;
    int m_rows = 0;

    int m_id = 0;
    bool m_hasSpawned = false;
    bool m_hasDespawned = false;
    std::vector<Ref<Fruit>> m_spawned;
};

}  // namespace orvex
