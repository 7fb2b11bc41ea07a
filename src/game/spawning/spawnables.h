#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "gameplay/fruit/spawnable_fruit.h"

namespace orvex {

/// Asks one of its choices, each as likely as the others.
class SpawnableRandom : public SpawnableFruit {
    DECLARE_TYPE(SpawnableRandom, SpawnableFruit);

public:
    Ref<FruitConfig> GetFruitConfig(Spawner* spawner, RandomSource* generator) override;

private:
    std::vector<Ref<SpawnableFruit>> m_choices;
};

/// The time peach, by the rising chance that the wave manager keeps, and otherwise one of the fallbacks.
class SpawnableRandomPeachTime : public SpawnableFruit {
    DECLARE_TYPE(SpawnableRandomPeachTime, SpawnableFruit);

public:
    Ref<FruitConfig> GetFruitConfig(Spawner* spawner, RandomSource* generator) override;

private:
    Ref<SpawnableFruit> m_timePeach;
    std::vector<Ref<SpawnableFruit>> m_fallbacks;
};

/// One random kind, which a spawner keeps getting once it has shot. Asked without a spawner, it keeps its first pick.
class SpawnableSingleRandom : public SpawnableFruit {
    DECLARE_TYPE(SpawnableSingleRandom, SpawnableFruit);

public:
    Ref<FruitConfig> GetFruitConfig(Spawner* spawner, RandomSource* generator) override;

private:
    std::vector<Ref<FruitConfig>> m_choices;

    std::unordered_map<Ref<Spawner>, int> m_spawnerFruitIndices;
    std::optional<int> m_indexWithoutSpawner;
};

}  // namespace orvex
