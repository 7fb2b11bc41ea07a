#pragma once

#include "gameplay/fruit/fruit_manager.h"

namespace engine::net {
class Runner;
}

namespace orvex {

class SyncedFruit;

/// A session's fruit factory, beside its runner: while the session lasts it is the current fruit manager, so every
/// spawner that asks for fruit gets networked fruit, on the host. When it goes, the local manager takes over again.
class NetworkFruitManager : public FruitManager {
    DECLARE_TYPE(NetworkFruitManager, FruitManager);

public:
    /// On the host: a networked fruit of that kind, spawned for everyone, which every peer initialises as it arrives.
    /// The caller launches it. Empty, with an error, for no kind or when no networked fruit could be made.
    Ref<Fruit> SpawnFruit(const Ref<FruitConfig>& config, Fruit::SliceDirection direction = Fruit::SliceDirection::None,
                          std::optional<Vec3> position = {}, std::optional<Quat> rotation = {}) override;
    /// The same, as the view that it is.
    Ref<SyncedFruit> SpawnSyncedFruit(const Ref<FruitConfig>& config,
                                      Fruit::SliceDirection direction = Fruit::SliceDirection::None,
                                      std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
    /// The effects of one cut on this device, with the kind's sound for a shared game.
    void SpawnSliceEffects(const Ref<FruitConfig>& config, Vec3 position, Quat rotation, float scaleMultiplier,
                           int amount) override;

    /// Its own runner's, else the session manager's; none outside a session.
    engine::net::Runner* Runner() const;

protected:
    void OnDestroy() override;
};

}  // namespace orvex
