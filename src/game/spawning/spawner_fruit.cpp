/*
 * Turns a spawner's configured fruit into launched ones and follows them until they are sliced,
 * skewered or destroyed. RollFruitToSpawn fills m_fruitToSpawn, and SpawnNextFruit walks that list
 * with m_numFruitSpawned as its cursor. PlaceFruit then chooses between free flight, a static
 * parented fruit and a path with optional entry and exit legs, each leg starting the next from its
 * completion callback. Slices and skewers meet in ReportIfCleared, which weighs them against the
 * launched fruit that are not bombs.
 */
#include "core/collections/list_operations.h"
#include "engine/animation/tween/tween_path.h"
#include "engine/animation/tween/tweens.h"
#include "game/spawning/spawner.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_attachment.h"

namespace orvex {
namespace {

constexpr int kPathSamplesPerSegment = 5;

void LetFly(Fruit& fruit) { fruit.SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsActive, true, 0); }

void SetBounciness(Fruit& fruit, bool canBeSkewered, bool canBeDeflected) {
    fruit.SliceableObject()->m_canBeSkewered = canBeSkewered;
    fruit.SliceableObject()->SetCanBeDeflected(canBeDeflected);
}

/// From the last to the first. The list may lose a fruit as it goes.
template <class Condition>
void DestroyFruitIf(const std::vector<Ref<Fruit>>& list, Condition condition) {
    // The size is read again at each step because SelfDestruct can shrink the list. If destroying
    // index 3 leaves two entries, index 2 fails the test and the loop goes on with index 1.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i < list.size() && list[i] && condition(*list[i])) list[i]->SelfDestruct();
    }
}

}  // namespace

void Spawner::RollFruitToSpawn() {
    m_fruitToSpawn.clear();
    const auto& sequence = m_spawnableFruitSequence;
    for (int i = 0, count = GetNumberOfFruitToSpawn(); i < count; ++i) {
        // The sequence wraps: three entries and five fruit give 0, 1, 2, 0, 1. An empty entry, or
        // one that yields no config, is skipped, so the rolled list can be shorter than the count
        // asked for.
        const Ref<SpawnableFruit>& spawnable = sequence.empty() ? m_spawnableFruit : sequence[i % sequence.size()];
        if (!spawnable) continue;
        if (const Ref<FruitConfig> config = spawnable->GetFruitConfig(this, nullptr)) m_fruitToSpawn.push_back(config);
    }
}

int Spawner::CountRolledFruit() const {
    return static_cast<int>(
        std::ranges::count_if(m_fruitToSpawn, [](const auto& config) { return !config->m_isBomb; }));
}

bool Spawner::SpawnNextFruit(int waveId) {
    if (m_numFruitSpawned >= std::ssize(m_fruitToSpawn)) return false;
    const Ref<FruitConfig> config = m_fruitToSpawn[m_numFruitSpawned];
    const Ref<Fruit> fruit = SpawnFruit(config, waveId);
    // A failed spawn leaves the cursor where it is, so another call would try the same config
    // again.
    if (!fruit) return false;
    LaunchFruit(*fruit);
    return CountLaunched(*config);
}

// PlaceFruit comes before Launch, so the physics mode, parent and path are settled by the time the
// fruit is launched.
void Spawner::LaunchFruit(Fruit& fruit) {
    if (m_fruitAttachmentTemplate) m_fruitAttachments.push_back(fruit.SetupAttachment(m_fruitAttachmentTemplate));
    if (m_fruitUnbounceableDuringSpawn) SetBounciness(fruit, false, false);
    PlaceFruit(fruit);
    if (fruit.FruitSpinner()) fruit.FruitSpinner()->Init();
    fruit.Launch();
}

bool Spawner::CountLaunched(const FruitConfig& config) {
    if (config.m_isBomb) ++m_numBombsSpawned;
    // The result says whether more remain: with three rolled, the calls return true, true, false.
    // Bombs raise both counters, so their difference is the number of launched fruit that are not
    // bombs.
    return ++m_numFruitSpawned < std::ssize(m_fruitToSpawn);
}

Vec3 Spawner::GetNextFruitPosition() {
    // With an entry path the fruit appears on its first waypoint, where MoveAlong picks it up.
    return m_entryPathPositions.empty() ? SpawnerBase::GetNextFruitPosition() : m_entryPathPositions.front();
}

void Spawner::PlaceFruit(Fruit& fruit) {
    // A static fruit takes precedence over a path. An entry path counts only together with a fruit
    // path, since without one the fruit has already left here.
    if (!m_spawnStaticFruit && !m_fruitPath) return Fly(fruit);

    // The physics stays passive while a parent or a tween carries the fruit, until LetFly makes it
    // active.
    fruit.SetPhysicsMode(Fruit::PhysicsMode::CustomPhysicsPassive, true, 0);
    if (m_spawnStaticFruit) {
        fruit.Owner().SetParent(&SpawnTransform());
        fruit.Owner().Translate({0, -fruit.GetMeshExtentsAlongYAxis(false), 0});
        m_parentedFruit.emplace_back(fruit);
    } else if (m_entryPath) {
        MoveAlong(fruit, m_entryPathPositions, false, m_entryPathDuration, m_entryPath->GetEase())
            .OnComplete([this, &fruit] { DoFruitPath(fruit); });
    } else {
        DoFruitPath(fruit);
    }
}

Tween Spawner::MoveAlong(Fruit& fruit, const std::vector<Vec3>& waypoints, bool closed, float seconds, Ease ease) {
    const PathShape shape{.closed = closed, .samplesPerSegment = kPathSamplesPerSegment};
    return Tweens::FollowPath(*this, fruit.Owner(), waypoints, shape, seconds).SetEase(ease);
}

// The main leg. When its loops are done the fruit goes on to the exit path, or is handed to active
// physics if there is none.
void Spawner::DoFruitPath(Fruit& fruit) {
    const Tween move =
        MoveAlong(fruit, m_fruitPathPositions, m_fruitPath->IsClosed(), m_fruitPathDuration, m_fruitPath->GetEase())
            .SetLoops(m_fruitPath->Loops())
            .OnComplete([this, &fruit] { m_exitPath ? DoExitPath(fruit) : LetFly(fruit); });
    // A leg can begin while the spawner is paused, so its new tween has to be held here.
    if (m_isPaused) move.Pause();
}

void Spawner::DoExitPath(Fruit& fruit) {
    const Tween move =
        MoveAlong(fruit, m_exitPathPositions, false, m_exitPathDuration, m_exitPath->GetEase()).OnComplete([&fruit] {
            fruit.SelfDestruct();
        });
    if (m_isPaused) move.Pause();
}

// Undoes what LaunchFruit switched off, taking the values from each fruit's own config. Without
// the flag nothing was changed, so there is nothing to restore.
void Spawner::RestoreBounciness() {
    if (!m_fruitUnbounceableDuringSpawn) return;
    for (const Ref<Fruit>& fruit : SpawnedFruit) {
        if (fruit) SetBounciness(*fruit, fruit->Config()->m_canBeSkewered, fruit->Config()->m_canBeDeflected);
    }
}

// Frees fruit in two passes: first the parented ones, unless they are to stay parented, then those
// still carried by a tween. A kill count above 0 is what marks a fruit as being on a path, so
// fruit already flying are left alone.
void Spawner::ReleaseFruit() {
    if (!m_keepFruitParented) {
        for (const Ref<Fruit>& fruit : m_parentedFruit) {
            if (fruit && !fruit->IsSkewered()) LetFly(*fruit);
        }
        m_parentedFruit.clear();
    }
    for (const Ref<Fruit>& fruit : SpawnedFruit) {
        if (fruit && Tweens::Kill(fruit->Owner()) > 0) LetFly(*fruit);
    }
}

// The counterpart of ReleaseFruit: m_keepFruitParented decides which of the two deals with the
// parented fruit. Skewered ones are not destroyed, but they leave the list with the rest.
void Spawner::RemoveParentedFruit() {
    if (!m_keepFruitParented) return;
    DestroyFruitIf(m_parentedFruit, [](Fruit& fruit) {
        if (fruit.IsSkewered()) return false;
        fruit.Owner().SetParent(nullptr);  // It must stay active to reach its pool.
        return true;
    });
    m_parentedFruit.clear();
}

void Spawner::DestroyAllNonLaunchedFruit() {
    DestroyFruitIf(SpawnedFruit, [](const Fruit& fruit) { return !fruit.HasLaunched; });
}

// Empty entries count as launched. Until m_hasSpawnedAllFruit is set the answer is false, even if
// the fruit so far have all gone.
bool Spawner::HasAllFruitAndBombsLaunched() const {
    return m_hasSpawnedAllFruit &&
           std::ranges::all_of(SpawnedFruit, [](const Ref<Fruit>& fruit) { return !fruit || fruit->HasLaunched; });
}

void Spawner::OnSpawnedFruitSliced(Fruit& fruit) {
    if (!fruit.Config()->m_isBomb) {
        // A skewered fruit that is then sliced moves from one count to the other. Left in both, it
        // would be counted twice in ReportIfCleared.
        std::erase(m_fruitsSkewered, fruit.SpawnId);
        ++m_fruitSliced;
    }
    ReportIfCleared(OnAllFruitSliced);
    HandleKilledFruit(fruit);
}

void Spawner::OnSpawnedFruitSkewered(Fruit& fruit) {
    // An id is stored once, so skewering the same fruit again does not raise the count.
    if (!fruit.Config()->m_isBomb && !Utils::Contains(m_fruitsSkewered, fruit.SpawnId)) {
        m_fruitsSkewered.push_back(fruit.SpawnId);
    }
    ReportIfCleared(OnAllFruitInteracted);
}

void Spawner::ReportIfCleared(Event<Spawner&>& event) {
    const auto dealtWith = m_fruitSliced + std::ssize(m_fruitsSkewered);
    // With five launched, one of them a bomb, four must be dealt with: three sliced and one
    // skewered will do. The first test keeps a pause between launches, when the counts may already
    // match, from passing as the end.
    if (!m_hasSpawnedAllFruit || dealtWith < m_numFruitSpawned - m_numBombsSpawned) return;
    event.Raise(*this);
    if (m_animateOutWhenAllFruitSliced) CancelSpawning();
}

void Spawner::HandleKilledFruit(Fruit& fruit) {
    std::erase(m_parentedFruit, &fruit);
    // Its attachment goes back to a pool, and may be on another fruit by the time of the warning.
    std::erase_if(m_fruitAttachments, [&](const Ref<FruitAttachment>& attachment) {
        // Entries that are empty, or whose owner is inactive, are swept out along with this
        // fruit's own.
        return !attachment || attachment == fruit.Attachment() || !attachment->Owner().IsActive();
    });
    SpawnerBase::HandleKilledFruit(fruit);
}

}  // namespace orvex
