#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/net/networked.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/network_fruit_manager.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/player_session.h"

namespace orvex {

/// What a player's input asks its cutter to cut in that tick: a fruit by its object's id, at a point.
struct CutOrder {
    std::uint32_t fruit = 0;
    float x = 0, y = 0, z = 0;
};

/// On each player's object: cuts what its owner's input names, in forward ticks, on the host and on the owner, as a
/// weapon's tick pass does. `forgedViewTick` makes the host believe that the player saw that tick.
class TestFruitCutter : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(TestFruitCutter, NetworkBehaviour);

public:
    static inline PerRun<engine::net::Tick> forgedViewTick;

private:
    void OnNetworkTick() override;
};

/// Beside a runner: hands the next order to the runner's input poll, once.
class TestCutInput : public Component, public engine::net::INetworkRunnerCallbacks {
    DECLARE_TYPE(TestCutInput, Component, INetworkRunnerCallbacks);

public:
    std::vector<CutOrder> orders;

private:
    void OnInput(engine::net::Runner& runner, engine::net::NetworkInput& input) override;
};

/// The session's fruit manager, noting where it showed each cut.
class CountingFruitManager : public NetworkFruitManager {
    DECLARE_TYPE(CountingFruitManager, NetworkFruitManager);

public:
    void SpawnSliceEffects(const Ref<FruitConfig>& config, Vec3 position, Quat rotation, float scaleMultiplier,
                           int amount) override;

    static inline PerRun<std::vector<Vec3>> shownAt;
};

/// Counts the cuts of the sliceable beside it, and despawns it on the host at the first.
class TestCutCounter : public Component {
    DECLARE_TYPE(TestCutCounter, Component);

public:
    static inline PerRun<int> cuts;

private:
    void OnCreate() override;
    void OnCut(const SliceInfo& cut);
};

/// A session of several runners with the fruit system, the session's fruit manager beside the host's runner, and a
/// cutter on every player.
class FruitSessionTest : public PlayerSessionTest {
public:
    FruitSessionTest();
    /// Ends the session while what its events write to is still here.
    ~FruitSessionTest() override;

    /// "test/mp/spawner": a spawner of that type with its rule, each with more fields (", ..."), and more of the object
    /// itself. Before the start.
    static void DefineSpawner(std::string_view type, std::string_view spawner, std::string_view rule,
                              std::string_view object = "");
    void StartFruitSession(int clients);
    /// Every networked fruit that peer holds, in id order.
    static std::vector<NetworkFruit*> FruitOn(engine::net::Runner& runner);
    /// On the host, hanging where it is put.
    /// Its object's id: the host's copy goes at its despawn.
    engine::net::NetworkId SpawnFruit(Vec3 position, std::string_view kind = "apple");
    /// That peer's copy of the fruit, or null.
    static NetworkFruit* On(engine::net::Runner& runner, engine::net::NetworkId fruit);
    /// A cut through `point`, across the x axis, by that player.
    static SliceInfo CutAt(const NetworkFruit& fruit, Vec3 point, engine::net::PlayerRef by);
    /// The owner of `runner` cuts the fruit at `point` in its next tick.
    void OrderCut(engine::net::Runner& runner, engine::net::NetworkId fruit, Vec3 point);

    /// Counts of each peer's copy's events, by runner.
    struct Heard {
        int sliced = 0;
        int despawned = 0;
    };
    void Listen(engine::net::NetworkId fruit);
    std::vector<Heard> heard;

    Ref<CountingFruitManager> manager;
};

}  // namespace orvex
