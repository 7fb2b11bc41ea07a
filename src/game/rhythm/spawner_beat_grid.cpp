/*
 * Turns a grid of cells into fruit over several frames and moves each one into its cell. Spawn
 * walks the grid and SpawnCell looks up, places and launches a fruit, lists it in m_spawned and
 * hands it to CatchUp. A fruit that is cut, deflected or destroyed leaves the list through
 * OnFruitRemoved, and Despawn clears the rest. RhythmManager supplies the fruit, distances and
 * tempo, so it must be set before spawning or counting.
 */
#include "game/rhythm/spawner_beat_grid.h"

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "engine/animation/tween/tweens.h"
#include "game/rhythm/slice_bar.h"
#include "game/rhythm/streaks/streak_fruit_effect.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {
namespace {

// Spreads the cost of spawning. The count is tested only where the routine may rest, so a frame
// can exceed it.
constexpr int kFruitPerFrame = 3;

void GiveFlame(Fruit& fruit) {
    if (!StreakManager::Instance) return;
    if (const Ref<StreakFruitEffect> flame = StreakManager::Instance->SpawnStreakFruitEffect(fruit.Owner()))
        flame->AssignFruit(fruit);
}

bool IsEdible(const Ref<Fruit>& fruit) { return fruit && !fruit->Config()->m_isBomb; }

}  // namespace

DESCRIBE_TYPE(SpawnerBeatGrid::SpawnInfo) {
    FIELD(m_spawnableFruitIndex);
    FIELD(m_requiredSliceDirection);
}

DESCRIBE_TYPE(SpawnerBeatGrid) {
    FIELD(m_beat);
    FIELD(m_spawnGrid);
    FIELD(m_columns);
    FIELD(m_rows);
}

void SpawnerBeatGrid::Check(Faults& faults) const {
    // One factor is widened first so that the product can't overflow an int. Four columns and
    // three rows need 12 entries.
    if (std::ssize(m_spawnGrid) != std::ptrdiff_t{m_columns} * m_rows) {
        faults.emplace_back("m_spawnGrid needs one entry for each cell");
    }
}

int SpawnerBeatGrid::GetNumFruitToSpawn() const {
    return static_cast<int>(std::ranges::count_if(m_spawnGrid, [this](const SpawnInfo& cell) {
        return static_cast<bool>(RhythmManager->GetSpawnableFruitAt(cell.m_spawnableFruitIndex));
    }));
}

const SpawnerBeatGrid::SpawnInfo* SpawnerBeatGrid::GetFruitAtPosition(int x, int y) const {
    if (x < 0 || x >= m_columns || y < 0 || y >= m_rows) return nullptr;
    // With 4 columns, x = 1 and y = 2 give index 9.
    const int index = x + y * m_columns;
    if (index < std::ssize(m_spawnGrid)) return &m_spawnGrid[index];

    Logging::LogError(fmt::format("Grid size does not match column/width values. size={0}, asked for ({1},{2})",
                                  m_spawnGrid.size(), x, y),
                      this);
    return nullptr;
}

Routine SpawnerBeatGrid::Spawn() {
    // Set before the first wait, so HasSpawned is already true while fruit are still appearing.
    m_hasSpawned = true;
    int inThisFrame = 0;
    for (int x = 0; x < m_columns; ++x) {
        // The flag is read again after each wait, so a routine that resumes after Despawn adds
        // nothing while it is set.
        for (int y = 0; y < m_rows && !m_hasDespawned; ++y) {
            if (SpawnCell(x, y)) ++inThisFrame;
            // Without a second catch-up, a column is never split between frames, so its fruit set
            // off together. With two rows, the first column makes 2 and goes on, and the second
            // makes 4 and rests.
            const bool mayRest = RhythmManager->m_doSecondCatchUp || y == m_rows - 1;
            if (mayRest && inThisFrame >= kFruitPerFrame) {
                inThisFrame = 0;
                co_await NextFrame();
            }
        }
    }
}

bool SpawnerBeatGrid::SpawnCell(int x, int y) {
    WaveManagerRhythm& manager = *RhythmManager;
    const SpawnInfo* info = GetFruitAtPosition(x, y);
    const Ref<SpawnableFruit> spawnable = info ? manager.GetSpawnableFruitAt(info->m_spawnableFruitIndex) : nullptr;
    const Ref<FruitConfig> config = spawnable ? spawnable->GetFruitConfig(nullptr, nullptr) : nullptr;
    const Ref<Fruit> fruit =
        config ? FruitManager::Instance->SpawnFruit(config, info->m_requiredSliceDirection) : nullptr;
    // An empty cell, a missing config or a failed spawn all end here and don't use up the frame's
    // share.
    if (!fruit) return false;
    if (!config->m_isBomb) GiveFlame(*fruit);

    const Vec3 cell = CellPosition(x, y);
    // The parent comes first, because the pose below is relative to the grid. An offset of 4 beats
    // at 2 units a beat places the fruit 8 units along z from its cell.
    fruit->Owner().SetParent(&Owner());
    fruit->Owner().SetLocalPose(cell + Vec3(0, 0, manager.m_spawnBeatOffset * manager.m_distanceBetweenBeats),
                                Quat(1, 0, 0, 0));
    fruit->SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsPassive, true, 0);
    fruit->SliceTarget = manager.m_sliceBar->Owner();
    fruit->WaveId = m_id;
    fruit->FruitPhysics()->Acceleration = {0, FruitPhysics::DefaultGravity, 0};
    fruit->Launch();

    // Whichever of the three comes first drops all three subscriptions, so a fruit is taken off
    // the list once.
    fruit->OnThisFruitDestroyed.Subscribe(this, &SpawnerBeatGrid::OnFruitRemoved);
    fruit->OnThisFruitSliced.Subscribe(this, &SpawnerBeatGrid::OnFruitRemoved);
    fruit->OnThisFruitDeflected.Subscribe(this, &SpawnerBeatGrid::OnFruitRemoved);
    m_spawned.push_back(fruit);
    if (!config->m_isBomb) manager.AddFruitCountForWave(m_id, 1);

    CatchUp(*fruit, cell);
    return true;
}

Vec3 SpawnerBeatGrid::CellPosition(int x, int y) const {
    const auto offCentre = [](int index, int count) {
        // Spreads the indices evenly from -0.5 to 0.5, so three columns give -0.5, 0 and 0.5. A
        // single one sits in the centre, which also avoids a division by zero.
        return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) - 0.5F : 0;
    };
    const Vec2 extents = RhythmManager->m_gridExtents;
    // Y is negated so that row 0 is at the top.
    return {extents.x * offCentre(x, m_columns), -extents.y * offCentre(y, m_rows), 0};
}

void SpawnerBeatGrid::CatchUp(Fruit& fruit, Vec3 cell) {
    const WaveManagerRhythm& manager = *RhythmManager;
    if (manager.m_catchUpBeatCount > manager.m_spawnFruitBeforeNumberOfBeats) {
        Logging::LogError("It can't take mores beats to catch up than how many beats ahead fruits are spawning", this);
    }

    // With a second leg, the first stops this many beats short of the cell. Otherwise it goes all
    // the way.
    const float beatsShort = manager.m_doSecondCatchUp ? manager.m_secondCatchUpStartOffset : 0;
    const Vec3 destination = cell + Vec3(0, 0, beatsShort * manager.m_distanceBetweenBeats);
    Object& object = fruit.Owner();
    Tweens::Kill(object);
    // Beats divided by beats per second give seconds, so 2 beats at 2 a second take 1 s.
    const Tween first =
        Tweens::LocalMove(*this, object, destination, manager.m_catchUpBeatCount / manager.CachedBeatsPerSecond())
            .SetEase(manager.m_easeCatchUp);
    if (!manager.m_doSecondCatchUp) return;

    first.OnComplete([this, &object, cell] {
        // The second leg lasts until the grid's own beat. From beat 14 to beat 16 at 2 beats a
        // second, that is 1 s. A late fruit gets zero instead of a negative time.
        const float seconds = (m_beat - RhythmManager->CurrentBeat()) / RhythmManager->CachedBeatsPerSecond();
        Tweens::LocalMove(*this, object, cell, std::max(seconds, 0.0F)).SetEase(Ease::Linear);
    });
}

void SpawnerBeatGrid::OnFruitRemoved(Fruit& fruit) {
    fruit.OnThisFruitDestroyed.UnsubscribeAll(this);
    fruit.OnThisFruitSliced.UnsubscribeAll(this);
    fruit.OnThisFruitDeflected.UnsubscribeAll(this);
    Tweens::Kill(fruit.Owner());  // Or its catch-up would follow it into its next life.
    std::erase(m_spawned, &fruit);
}

void SpawnerBeatGrid::Despawn(bool duringGameplay) {
    m_hasDespawned = true;
    // This must be asked before the loop below empties the list. Bombs left over don't count as
    // missed.
    if (duringGameplay && StreakManager::Instance && std::ranges::any_of(m_spawned, IsEdible))
        StreakManager::Instance->BreakStreak(StreakManager::StreakBreakingReason::MissedFruit);
    while (!m_spawned.empty()) {
        const Ref<Fruit> fruit = m_spawned.back();
        m_spawned.pop_back();
        if (!fruit) continue;
        // The fruit is off the list and unsubscribed before it destroys itself, so events from
        // that can't come back and change the list during the loop.
        OnFruitRemoved(*fruit);
        fruit->Owner().SetParent(nullptr);  // It belongs to a pool, and must outlive the grid.
        fruit->SelfDestruct();
    }
}

void SpawnerBeatGrid::Reset() {
    Despawn(false);
    // Cleared last, since Despawn sets one of them.
    m_hasSpawned = m_hasDespawned = false;
}

}  // namespace orvex
