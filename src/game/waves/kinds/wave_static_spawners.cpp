/*
 * Plans a run of launches up front and then feeds them to queued spawners. InitSpawnSets fills
 * m_spawnSets before the base class starts its routine, which reaches SpawnAll after the start
 * delay. The inherited m_spawnersStarted counts the awaited queues plus the launching routine
 * itself, and its fall to zero begins the ending. Combos are kept as index ranges into the
 * manager's spawner list, so that list must not shrink during a run.
 */
#include "game/waves/kinds/wave_static_spawners.h"

#include "core/collections/list_operations.h"
#include "core/utility/math_utils.h"
#include "game/spawning/spawner_queued.h"
#include "game/waves/wave_manager_static_spawners.h"
#include "gameplay/fruit/spawnable_fruit.h"

namespace orvex {

DESCRIBE_TYPE(WaveStaticSpawners::WaveComboParameters) {
    FIELD(m_comboSize);
    FIELD(m_spawnableFruit);
}

DESCRIBE_TYPE(WaveStaticSpawners) {
    FIELD(m_fruitCount);
    FIELD(m_spawnableFruit);
    FIELD(m_spawnDelay);
    FIELD(m_delayBetweenFruit);
    FIELD(m_newSpawnerPerFruit);
    FIELD(m_specificSpawnerSequence);
    FIELD(m_useCustomSpawners);
    FIELD(m_useRandomSpawnerPerFruit);
    FIELD(m_customSpawnerPlacement);
    FIELD(m_customSpawnersLeft);
    FIELD(m_customSpawnersRight);
    FIELD(m_useCombos);
    FIELD(m_comboParameters);
}

int WaveStaticSpawners::Initialise() {
    m_waveManager = WaveManager::Instance.As<WaveManagerStaticSpawners>();
    return WaveBasic::Initialise();
}

void WaveStaticSpawners::StartSpawningInternal() {
    if (!m_waveManager) Initialise();
    m_unfilledLaunches = 0;
    InitSpawnSets();
    WaveBasic::StartSpawningInternal();
}

void WaveStaticSpawners::ResetState() {
    WaveBasic::ResetState();
    StopListeningToQueues();
}

void WaveStaticSpawners::CancelAndEndSpawning() {
    WaveBasic::CancelAndEndSpawning();
    if (IsFinished()) StopListeningToQueues();
}

void WaveStaticSpawners::InitSpawnSets() {
    const int singles = std::max(m_fruitCount.GetRandomValue(), 0);
    const std::span combos(m_comboParameters.data(), m_useCombos ? m_comboParameters.size() : 0);
    m_spawnSets.assign(singles + combos.size(), {});
    if (m_useCustomSpawners && !m_newSpawnerPerFruit) m_selectedCustomSpawner = GetCustomSpawner();

    for (const WaveComboParameters& combo : combos) {
        const SpawnSet set = PlanCombo(combo);
        m_spawnSets[RandomIndex(m_spawnSets.size())] = set;
    }

    m_hasHistory = false;
    const bool isVolley = m_delayBetweenFruit == 0;
    for (std::size_t i = 0; i < m_spawnSets.size(); ++i) {
        SpawnSet& set = m_spawnSets[i];
        if (set.m_isCombo) continue;
        set.m_spawnableFruit = m_spawnableFruit;
        // The index counts combo slots too: with a combo in slot 1, a sequence of three serves
        // slots 0 and 2.
        set.m_spawner = i < m_specificSpawnerSequence.size()
                            ? m_specificSpawnerSequence[i]
                            : GetNextSpawner(m_newSpawnerPerFruit || isVolley, !isVolley);
    }
}

WaveStaticSpawners::SpawnSet WaveStaticSpawners::PlanCombo(const WaveComboParameters& combo) const {
    const int available = static_cast<int>(m_waveManager->m_spawners.size());
    // A combo takes no more spawners than there are, and its start is held to available - size, or
    // the range would run past the list. With 6 spawners and a size of 4 it starts at 2 at the
    // latest and covers 2 to 5.
    const int size = Clamp(combo.m_comboSize.GetRandomValue(), 0, available);
    // Near the first spawner the span comes back longer than asked for.
    const int first = Clamp(Utils::RandomSpan(0, available, size).start, 0, available - size);
    return {.m_spawner = nullptr,
            .m_first = first,
            .m_count = size,
            .m_spawnableFruit = combo.m_spawnableFruit ? combo.m_spawnableFruit : m_spawnableFruit,
            .m_isCombo = true};
}

// The result is a view into the manager's list or into the set itself, so neither may change while
// SpawnAll waits. A single launch without a spawner gives an empty span, which SpawnAll skips.
std::span<const Ref<SpawnerQueued>> WaveStaticSpawners::SpawnersOf(const SpawnSet& set) const {
    if (set.m_isCombo) return std::span(m_waveManager->m_spawners).subspan(set.m_first, set.m_count);
    return {&set.m_spawner, set.m_spawner ? 1U : 0U};
}

Ref<SpawnerQueued> WaveStaticSpawners::GetNextSpawner(bool useHistory, bool rebuildOnEmpty) {
    if (m_useCustomSpawners) return m_useRandomSpawnerPerFruit ? GetCustomSpawner() : m_selectedCustomSpawner;
    if (!useHistory) return Extensions::Random(m_waveManager->m_spawners);

    // m_hasHistory tells a history not yet built from one used up. With 3 spawners and refilling
    // on, the first 3 draws take different ones and the 4th draws from a full list again.
    if (!m_hasHistory || (m_history.empty() && rebuildOnEmpty)) m_history = m_waveManager->m_spawners;
    m_hasHistory = true;
    return Extensions::RemoveRandom(m_history);
}

Ref<SpawnerQueued> WaveStaticSpawners::GetCustomSpawner() const {
    const bool isLeft = m_customSpawnerPlacement == Placement::RandomLeftRight
                            ? RandomValue() < 0.5F
                            : m_customSpawnerPlacement == Placement::Left;
    return Extensions::Random(isLeft ? m_customSpawnersLeft : m_customSpawnersRight);
}

Routine WaveStaticSpawners::SpawnAll() {
    ++m_spawnersStarted;  // For this routine, so that the wave cannot end between two launches.
    if (m_spawnDelay > 0) co_await m_waveManager->WaitForTimeScaled(m_spawnDelay);

    for (const SpawnSet& set : m_spawnSets) {
        const std::span<const Ref<SpawnerQueued>> spawners = SpawnersOf(set);
        if (spawners.empty()) continue;
        for (const Ref<SpawnerQueued>& spawner : spawners) {
            while (spawner->IsRunning) co_await NextFrame();
            Spawn(*spawner, set.m_spawnableFruit);
            if (!IsRunning()) co_return;
        }
        // Waited once per set, not per spawner: with a delay of 0.5, a single, a combo of 3 and a
        // single start near 0, 0.5 and 1 when no queue is busy.
        if (m_delayBetweenFruit > 0) co_await m_waveManager->WaitForTimeScaled(m_delayBetweenFruit);
    }
    // Gives back the routine's own count: with 2 queues still awaited, 3 falls to 2. If nothing
    // was launched, 1 falls to 0 and the wave goes on to its ending.
    OnSpawnerFinished();
}

void WaveStaticSpawners::Spawn(SpawnerQueued& spawner, const Ref<SpawnableFruit>& fruit) {
    // A queue is counted once, however many fruit it is given before it finishes.
    if (!Utils::Contains(m_awaitedSpawners, &spawner)) {
        ++m_spawnersStarted;
        m_awaitedSpawners.emplace_back(spawner);
        spawner.OnSpawnerFinished.Subscribe(this, &WaveStaticSpawners::OnQueueFinished);
        spawner.OnRequestUnfilled.Subscribe(this, &WaveStaticSpawners::OnRequestUnfilled);
    }
    spawner.Spawn({.m_fruit = fruit, .m_waveId = WaveId()});
    m_waveManager->AddFruitCountForWave(WaveId(), 1);
}

void WaveStaticSpawners::OnQueueFinished() {
    // The event does not say who raised it, so the first awaited queue that is no longer running
    // is taken.
    const auto idle = std::ranges::find_if(m_awaitedSpawners, [](const auto& spawner) { return !spawner->IsRunning; });
    if (idle == m_awaitedSpawners.end()) return;

    (*idle)->OnSpawnerFinished.UnsubscribeAll(this);
    (*idle)->OnRequestUnfilled.UnsubscribeAll(this);
    // Erased before the call, which can end the wave and so change this list.
    m_awaitedSpawners.erase(idle);
    OnSpawnerFinished();
}

void WaveStaticSpawners::OnRequestUnfilled(int waveId) {
    // Requests of other waves are not counted. With 6 registered and 1 unfilled here, End waits
    // for 5 kills.
    if (waveId == WaveId()) ++m_unfilledLaunches;
}

void WaveStaticSpawners::StopListeningToQueues() {
    for (const Ref<SpawnerQueued>& spawner : m_awaitedSpawners) {
        spawner->OnSpawnerFinished.UnsubscribeAll(this);
        spawner->OnRequestUnfilled.UnsubscribeAll(this);
    }
    m_awaitedSpawners.clear();
}

}  // namespace orvex
