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

    /// Its own runner's, else the session manager's; none outside a session.
    engine::net::Runner* Runner() const;

protected:
    void OnDestroy() override;
    /// A cut in a shared game sounds as the kind's sound for one.
    Ref<ISound> SlicedSound(const FruitConfig& config) const override { return config.m_multiplayerSlicedSound; }
};

}  // namespace orvex
