#include "multiplayer/blades/network_blade.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/physics/rigidbody.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/players/input_data.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/rig/player.h"

namespace orvex {

using namespace engine::net;

/// Beside a runner: its player's input, which says whether the player is turning.
class TestTurningInput : public Component, public INetworkRunnerCallbacks {
    DECLARE_TYPE(TestTurningInput, Component, INetworkRunnerCallbacks);

public:
    bool turning = false;

private:
    void OnInput(Runner& /*runner*/, NetworkInput& input) override {
        InputData data;
        data.SetState(InputState::SnapTurn, turning);
        input.Set(data);
    }
};

DESCRIBE_TYPE(TestTurningInput) {}

namespace {

class NetworkBladeTest : public FruitSessionTest {
protected:
    NetworkBlade& SpawnBlade(Vec3 base, std::string_view kind = "test/mp/blade", PlayerRef holder = {}) {
        NetworkObject* object = Host().Spawn(*Content::Load<NetworkObject>(kind), base, {}, holder);
        if (!object) throw std::runtime_error("no blade");
        NetworkBlade& blade = *object->GetComponent<NetworkBlade>();
        if (blade.Rigidbody()) blade.Rigidbody()->SetKinematic(true);  // Only the test moves it.
        return blade;
    }
    /// Moves it along +Z, its swipe axis, a frame at a time, as a throw would.
    void Swing(NetworkBlade& blade, float speed, double seconds) {
        const double frame = 1.0 / 60;
        const Ref<NetworkTransform> transform = blade.GetComponent<NetworkTransform>();
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) {
            const Vec3 to = blade.Owner().Position() + Vec3(0, 0, speed * static_cast<float>(frame));
            transform ? transform->Teleport(to, blade.Owner().Rotation()) : blade.Owner().SetPosition(to);
            Run(frame, frame);
        }
    }
};

TEST_F(NetworkBladeTest, AFastSweepThroughAFruitCutsItAndASlowOneDoesNot) {
    StartFruitSession(1);
    const NetworkId slow = SpawnFruit({-1, 1.5F, 2}), fast = SpawnFruit({1, 1.5F, 2});
    Run(0.5);
    // The game's own blade, its grip 0.4 m below the fruit.
    NetworkBlade& gentle = SpawnBlade({-1, 1.1F, 1.4F}, "templates/multiplayer/blade_reed");
    NetworkBlade& hard = SpawnBlade({1, 1.1F, 1.4F}, "templates/multiplayer/blade_reed");
    Listen(fast);
    for (NetworkBlade* blade : {&gentle, &hard}) {
        Run(0.1);
        Swing(*blade, blade == &hard ? 6 : 1, blade == &hard ? 0.2 : 1.2);
    }
    Run(0.5);
    EXPECT_TRUE(On(Host(), slow)) << "1 m/s is below the fruit's least cutting speed";
    EXPECT_FALSE(On(Host(), fast));
    EXPECT_EQ(heard[0].sliced, 1);
    EXPECT_FALSE(On(Client(), fast));
}

TEST_F(NetworkBladeTest, AThingDespawnedByItsFirstHitIsNotCutAgainByItsOtherHitbox) {
    StartFruitSession(0);
    ASSERT_TRUE(Host().Spawn(*Content::Load<NetworkObject>("test/mp/prop"), {0, 1.5F, 2}));
    Run(0.2);
    NetworkBlade& blade = SpawnBlade({0, 1.1F, 1.6F});
    Run(0.1);
    Swing(blade, 6, 0.3);
    EXPECT_EQ(*TestCutCounter::cuts, 1);
}

TEST_F(NetworkBladeTest, ASwipeBeginsOnlyFastAlongItsAxisAndEndsWhenItSlows) {
    StartFruitSession(0);
    Spawn(R"({ "from": "@templates/player/rig" })");  // A swipe begins only while the player stands still.
    NetworkBlade& blade = SpawnBlade({0, 1.1F, -5});
    Run(0.1);
    Swing(blade, 5, 1);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle) << "5 m/s is no swipe";
    Swing(blade, 20, 0.2);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Slicing);
    EXPECT_EQ(blade.SliceDirection.Get(), Blade::SliceDirection::Forward);
    EXPECT_NEAR(blade.SliceSpeedValue(), 20, 0.5F);
    Swing(blade, 1, 0.2);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle) << "it slowed, ended and is idle again";

    // Sideways the direction is none, which only `Any` allows, once the least time between two swipes is over.
    Swing(blade, 1, 0.6);
    for (int i = 0; i < 30; ++i) {
        blade.Owner().Translate({20.0F / 60, 0, 0});
        Run(1.0 / 60, 1.0 / 60);
    }
    EXPECT_EQ(blade.SliceDirection.Get(), Blade::SliceDirection::None);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle);
}

TEST_F(NetworkBladeTest, EachBladeBeginsItsSwipeByItsOwnHoldersMotion) {
    StartFruitSession(1);
    Spawn(R"({ "from": "@templates/player/rig" })");
    Object& object = Spawn(R"({ "name": "Turning input", "TestTurningInput": {} })");
    TestTurningInput& input = *object.GetComponent<TestTurningInput>();
    Client().AddCallbacks(input);
    NetworkBlade& blade = SpawnBlade({0, 1.1F, -5}, "test/mp/blade", Client().LocalPlayer());
    Swing(blade, 1, 0.6);  // Past the least time between two swipes.
    // The host's own player, who holds nothing, is in the middle of a teleport.
    Player::Instance->LocomotionController()->LocomotionTeleport()->CurrentState =
        LocomotionTeleport::States::Teleporting;
    ASSERT_TRUE(Player::Instance->IsMovingOrTurning());
    Swing(blade, 20, 0.2);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Slicing) << "the blade's holder stands still";

    input.turning = true;  // From the inputs that the client makes next, which run ahead of the host.
    Swing(blade, 1, 0.7);
    ASSERT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle);
    Swing(blade, 20, 0.2);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle) << "the blade's holder turns";
    EXPECT_TRUE(Player::Instance->IsMovingOrTurning());
}

}  // namespace
}  // namespace orvex
