/*
 * Chooses the fruit config to hand out, for a spawner or for a caller without one. SpawnableRandom
 * and the time peach's fallbacks go through AskOneOf, which passes the question on to another
 * spawnable, so choices can nest. SpawnableSingleRandom holds configs itself and remembers an
 * index for each spawner. An empty list of choices gives an empty config.
 */
#include "game/spawning/spawnables.h"

#include "game/spawning/peach_time_handler.h"
#include "game/spawning/spawner.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {
namespace {

// The count must not be 0, so the callers return early on an empty list.
int PickIndex(std::size_t count, RandomSource* generator) {
    return (generator ? *generator : GlobalRandom()).Index(count);
}

Ref<FruitConfig> AskOneOf(const std::vector<Ref<SpawnableFruit>>& choices, Spawner* spawner, RandomSource* generator) {
    if (choices.empty()) return nullptr;
    return choices[PickIndex(choices.size(), generator)]->GetFruitConfig(spawner, generator);
}

}  // namespace

DESCRIBE_TYPE(SpawnableRandom) { FIELD(m_choices); }

Ref<FruitConfig> SpawnableRandom::GetFruitConfig(Spawner* spawner, RandomSource* generator) {
    return AskOneOf(m_choices, spawner, generator);
}

DESCRIBE_TYPE(SpawnableRandomPeachTime) {
    FIELD(m_timePeach).Required();
    FIELD(m_fallbacks);
}

Ref<FruitConfig> SpawnableRandomPeachTime::GetFruitConfig(Spawner* spawner, RandomSource* generator) {
    if (const Ref<IPeachTimeHandler> handler = WaveManager::Instance.As<IPeachTimeHandler>()) {
        // At a chance of 0.25, a roll of 0.1 gives the peach and resets the chance, while 0.6
        // raises it and goes on to the fallbacks. Merely asking for a config therefore changes the
        // handler's state.
        if (RandomValue() < handler->CurrentTimePeachChance()) {
            handler->ResetTimePeachChance();
            return m_timePeach->GetFruitConfig(spawner, generator);
        }
        handler->IncreaseTimePeachChance();
    }
    return AskOneOf(m_fallbacks, spawner, generator);
}

DESCRIBE_TYPE(SpawnableSingleRandom) { FIELD(m_choices); }

Ref<FruitConfig> SpawnableSingleRandom::GetFruitConfig(Spawner* spawner, RandomSource* generator) {
    if (m_choices.empty()) return nullptr;
    // Guards a remembered index against a shorter list: 4 is no choice among three, and is picked
    // anew.
    const auto isChoice = [&](int index) { return index >= 0 && index < std::ssize(m_choices); };
    if (!spawner) {
        // Queues and single spawners ask without a spawner, and they all share the one kind.
        if (!m_indexWithoutSpawner || !isChoice(*m_indexWithoutSpawner))
            m_indexWithoutSpawner = PickIndex(m_choices.size(), generator);
        return m_choices[*m_indexWithoutSpawner];
    }

    const auto stored = m_spawnerFruitIndices.find(spawner);
    // While the spawner's count is 0, each call picks anew. Once it has shot, the last pick stays.
    if (stored != m_spawnerFruitIndices.end() && isChoice(stored->second) && spawner->FruitSpawnedCount() != 0)
        return m_choices[stored->second];

    // Spawners last for one game, and this asset for the whole run.
    std::erase_if(m_spawnerFruitIndices, [](const auto& entry) { return !entry.first; });
    const int index = PickIndex(m_choices.size(), generator);
    m_spawnerFruitIndices[spawner] = index;
    return m_choices[index];
}

}  // namespace orvex
