/*
 * Runs a list of spawners as one wave and decides when that wave is over. Begin waits out the
 * start delay and launches them; their finishes count m_spawnersStarted down, and at zero End
 * polls the end behaviour until it may call EndWaveNow. Kills arrive through events that the fruit
 * of other waves share, so they are filtered by wave id and kept as spawn ids. OnFrame adds a
 * second way out, which cancels the spawners once nothing is left to kill.
 */
#include "game/waves/kinds/wave_basic.h"

#include "core/collections/list_operations.h"
#include "game/spawning/spawner.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {
namespace {

float DelayOf(const Spawner& spawner) { return std::max(spawner.m_startDelay, spawner.m_spawnDelay); }

template <class Count>
int Sum(const std::vector<Ref<Spawner>>& spawners, Count count) {
    int sum = 0;
    for (const Ref<Spawner>& spawner : spawners) sum += spawner ? count(*spawner) : 0;
    return sum;
}

}  // namespace

DESCRIBE_TYPE(WaveBasic) {
    FIELD(m_endBehaviour);
    FIELD(m_startDelay);
    FIELD(m_endDelay);
    FIELD(m_immediateEndDelay);
    FIELD(m_rollFruitToSpawnOnWaveStart);
    FIELD(m_spawnerList);
    OPERATION(StartPrematureEnding);
}

int WaveBasic::Initialise() {
    return Sum(m_spawnerList, [](const Spawner& spawner) { return static_cast<int>(spawner.FruitToSpawn().size()); });
}

int WaveBasic::GetNumFruitSpawned(bool includeBombs) const {
    return Sum(m_spawnerList, [=](const Spawner& spawner) {
        return spawner.FruitSpawnedCount() - (includeBombs ? 0 : spawner.BombsSpawnedCount());
    });
}

// The rolled count includes bombs and the subtracted one does not. With 5 rolled, and 3 fruit and
// 1 bomb launched, 5 - 3 leaves 2: the bomb and the one that never flew.
int WaveBasic::CountUnfilledLaunches() const {
    return Sum(m_spawnerList, [](const Spawner& spawner) { return spawner.CountRolledFruit(); }) -
           GetNumFruitSpawned(false);
}

bool WaveBasic::HasSpawnedAllFruit() const {
    return std::ranges::all_of(
        m_spawnerList, [](const Ref<Spawner>& spawner) { return !spawner || spawner->HasAllFruitAndBombsLaunched(); });
}

void WaveBasic::StartSpawningInternal() {
    StopListeningToFruit();
    Fruit::OnFruitGrounded->Subscribe(this, &WaveBasic::OnFruitKilled);
    Fruit::OnFruitDestroyed->Subscribe(this, &WaveBasic::OnFruitKilled);
    Fruit::OnFruitSkewered->Subscribe(this, &WaveBasic::OnFruitSkewered);
    StartRoutine(Begin());
}

Routine WaveBasic::Begin() {
    co_await WaveManager::Instance->WaitForTimeScaled(m_startDelay);
    // Set again here because finishes heard since the last run may have taken it below zero.
    m_spawnersStarted = 0;
    co_await SpawnAll();
}

Routine WaveBasic::SpawnAll() {
    for (const Ref<Spawner>& spawner : m_spawnerList) {
        if (spawner) Spawn(*spawner);
    }
    co_return;
}

void WaveBasic::Spawn(Spawner& spawner) {
    ++m_spawnersStarted;
    StopListeningTo(spawner);
    spawner.OnSpawnerFinished.Subscribe(this, &WaveBasic::OnSpawnerFinished);
    if (spawner.m_skipNextSpawnerDelaysWhenAllFruitSliced) {
        spawner.OnAllFruitSliced.Subscribe(this, &WaveBasic::SkipNextSpawnerDelay);
        spawner.OnAllFruitInteracted.Subscribe(this, &WaveBasic::SkipNextSpawnerDelay);
    }
    if (m_rollFruitToSpawnOnWaveStart) spawner.RollFruitToSpawn();
    WaveManager::Instance->AddFruitCountForWave(WaveId(), spawner.StartSpawning(WaveId()));
}

// Picks the shortest delay that is longer than the cleared spawner's. With delays of 0, 2 and 5,
// clearing the first skips the wait of the second, not of the third. Spawners with the same delay
// as the cleared one are passed over.
void WaveBasic::SkipNextSpawnerDelay(Spawner& cleared) {
    Spawner* next = nullptr;
    for (const Ref<Spawner>& spawner : m_spawnerList) {
        if (!spawner || DelayOf(*spawner) <= DelayOf(cleared)) continue;
        if (!next || DelayOf(*spawner) < DelayOf(*next)) next = spawner.Get();
    }
    if (next) next->SkipDelay();
}

void WaveBasic::OnSpawnerFinished() {
    // A wave that has ended hears its spawners finish as it cancels them.
    if (--m_spawnersStarted != 0 || IsFinished()) return;
    StopAllRoutines();
    StartRoutine(End());
}

Routine WaveBasic::End() {
    m_state = State::Ending;
    // Fixed once on entry. With 10 registered and 2 unfilled, 8 kills are awaited.
    const int fruitToKill = WaveManager::Instance->GetNumberOfFruitSpawnedInWave(WaveId()) - CountUnfilledLaunches();
    for (float elapsed = 0; !IsEndDue(elapsed, fruitToKill);) {
        if (WaveManager::Instance) elapsed += Time::Delta() * WaveManager::Instance->WaveDTScale();
        co_await NextFrame();
    }
    EndWaveNow();
}

// Take an end delay of 3. ProlongUntilAllFruitKilled ends at 5 if the last kill comes at 5, and at
// 3 if it comes at 1. The active-fruit case ends at 1 if the air clears then, and at 3 otherwise.
// A missing FruitManager counts as clear air.
bool WaveBasic::IsEndDue(float elapsed, int fruitToKill) const {
    const bool isDelayOver = elapsed >= m_endDelay;
    switch (m_endBehaviour) {
        case WaveEndBehaviour::ProlongUntilAllFruitKilled: return isDelayOver && CountKilled() >= fruitToKill;
        case WaveEndBehaviour::ProlongWhileAnyFruitOrBombActiveWithDelay:
            return isDelayOver || !FruitManager::Instance || !FruitManager::Instance->HasAnyActiveFruitOrBombs();
        case WaveEndBehaviour::AfterDelay:
        case WaveEndBehaviour::ImmediatelyAfterAllFruitKilled: break;
    }
    return isDelayOver;
}

void WaveBasic::OnFrame() {
    if (m_endBehaviour != WaveEndBehaviour::ImmediatelyAfterAllFruitKilled) return;

    // Bombs are left out of both counts, so one still in the air does not hold this back.
    if (m_state == State::Running && HasSpawnedAllFruit() && CountKilled() >= GetNumFruitSpawned(false)) {
        StartPrematureEnding();
    }
    if (!m_isPrematureEnding) return;
    m_prematureEndTimer -= Time::Delta();
    if (m_prematureEndTimer > 0) return;
    // Cleared before the call, which may start the next run: cleared after it, that run could lose
    // its own flag.
    m_isPrematureEnding = false;
    CancelAndEndSpawning();
}

void WaveBasic::StartPrematureEnding() {
    m_state = State::Ending;
    m_prematureEndTimer = m_immediateEndDelay;
    m_isPrematureEnding = true;
}

void WaveBasic::CancelAndEndSpawning() {
    // Cancelling the last spawner can end this run, and a looper can then start the next one before the call returns.
    const int run = WaveId();
    for (const Ref<Spawner>& spawner : m_spawnerList) {
        if (!spawner) continue;
        // Still subscribed during the cancel, because OnSpawnerFinished must count this finish to
        // reach End.
        spawner->CancelSpawning();
        // Going on would cut the new run off from its spawners and fruit.
        if (WaveId() != run) return;
        StopListeningTo(*spawner);
    }
    StopListeningToFruit();

    // With no spawner to bring about its end, it must not go on to launch anything either.
    if (m_state == State::Running) m_state = State::Ended;
    // A wave in Ending keeps its routines, since End has yet to call EndWaveNow.
    if (IsFinished()) StopAllRoutines();
}

void WaveBasic::ResetState() {
    Wave::ResetState();
    // Zeroed before the spawners are reset: a finish raised by a reset then gives -1, not 0, and
    // starts no End.
    m_spawnersStarted = 0;
    for (const Ref<Spawner>& spawner : m_spawnerList) {
        if (spawner) spawner->ResetState();
    }
    StopAllRoutines();
    m_deadFruitIds.clear();
    m_skeweredFruitIds.clear();
    m_isPrematureEnding = false;
}

bool WaveBasic::IsOwnFruit(const Fruit& fruit) const { return fruit.WaveId == WaveId() && !fruit.Config()->m_isBomb; }

void WaveBasic::OnFruitKilled(Fruit& fruit) {
    if (!IsOwnFruit(fruit) || Utils::Contains(m_deadFruitIds, fruit.SpawnId)) return;
    // An id sits in one list at most, so CountKilled takes a fruit that is skewered and later
    // destroyed as one. The dead list also absorbs a second event for the same fruit.
    std::erase(m_skeweredFruitIds, fruit.SpawnId);
    m_deadFruitIds.push_back(fruit.SpawnId);
}

void WaveBasic::OnFruitSkewered(Fruit& fruit) {
    if (!IsOwnFruit(fruit) || Utils::Contains(m_deadFruitIds, fruit.SpawnId)) return;
    if (!Utils::Contains(m_skeweredFruitIds, fruit.SpawnId)) m_skeweredFruitIds.push_back(fruit.SpawnId);
}

void WaveBasic::StopListeningTo(Spawner& spawner) {
    spawner.OnSpawnerFinished.UnsubscribeAll(this);
    spawner.OnAllFruitSliced.UnsubscribeAll(this);
    spawner.OnAllFruitInteracted.UnsubscribeAll(this);
}

void WaveBasic::StopListeningToFruit() {
    Fruit::OnFruitGrounded->UnsubscribeAll(this);
    Fruit::OnFruitDestroyed->UnsubscribeAll(this);
    Fruit::OnFruitSkewered->UnsubscribeAll(this);
}

}  // namespace orvex
