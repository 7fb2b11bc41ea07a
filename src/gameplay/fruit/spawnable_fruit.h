#pragma once

#include "core/prelude.h"
#include "engine/content/asset.h"

namespace engine {
class RandomSource;
}

namespace orvex {

class FruitConfig;
class Spawner;

/// Anything that a spawner can ask for the next kind of fruit.
class SpawnableFruit : public Asset {
    DECLARE_TYPE(SpawnableFruit, Asset);

public:
    /// Both may be null. Without a generator, the global source serves.
    virtual Ref<FruitConfig> GetFruitConfig(Spawner* spawner, RandomSource* generator) = 0;
};

}  // namespace orvex
