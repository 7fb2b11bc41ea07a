#pragma once

#include <string>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/net/runner.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"

namespace orvex {

/// Stands in for the player's tick: applies each tick's record to the player's two hands.
class TestHandsDriver : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(TestHandsDriver, NetworkBehaviour);

public:
    Ref<NetworkHand> m_left;
    Ref<NetworkHand> m_right;

private:
    void OnNetworkTick() override;
};

/// Beside a runner: sends `input` as this peer's record for every tick, with the parts of the hands that are set
/// filled by the hands themselves.
class TestInputSource : public Component, public engine::net::INetworkRunnerCallbacks {
    DECLARE_TYPE(TestInputSource, Component, INetworkRunnerCallbacks);

public:
    InputData input;
    Ref<NetworkHand> m_left;
    Ref<NetworkHand> m_right;

private:
    void OnInput(engine::net::Runner& runner, engine::net::NetworkInput& networkInput) override;
};

/// A session of players with two networked hands each, and networked props that the host spawns.
class GrabTest : public PlayerSessionTest {
protected:
    GrabTest();

    /// Starts the session, gives every peer an input source, and has the host spawn `props` props.
    void StartGrabSession(int clients, int props = 1);
    /// Spawns one more prop on the host at `position`.
    void SpawnProp(Vec3 position);

    NetworkHand& Hand(engine::net::Runner& viewer, engine::net::Runner& owner, bool left = false);
    NetworkGrabbable& Prop(engine::net::Runner& viewer, int index = 0);
    bool HasProp(engine::net::Runner& viewer, int index = 0);
    /// The record that `owner` sends for its right hand (or left).
    HandInputData& Input(engine::net::Runner& owner, bool left = false);
    /// Points the hand at the prop and presses (or lets go of) `Interact`.
    void Press(engine::net::Runner& owner, int prop, bool overlap, bool left = false);
    void Release(engine::net::Runner& owner, bool left = false);
    /// Runs until every peer sees `hand`'s player hold the prop in that hand.
    bool RunUntilAllSee(int prop, engine::net::Runner* holder, bool left = false, double seconds = 3);

    /// The names of a player's hands in the player's template.
    std::string leftHandName = "Left";
    std::string rightHandName = "Right";
    /// What `SpawnProp` spawns; the network configuration must list it.
    std::string propTemplate = "test/mp/prop";
    std::vector<TestInputSource*> inputs;
    std::vector<engine::net::NetworkId> props;
};

}  // namespace orvex
