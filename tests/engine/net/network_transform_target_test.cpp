/*
 * Moves an object on a host and checks where its transform is written to state and where a client
 * shows it. The first two tests share a helper that starts both peers and returns the host's mover
 * with the client's copy; they then redirect the shown pose to a child object, or switch the pose
 * off on both peers and on again. The last uses a host alone and tells small trembling from real
 * movement.
 */
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

class NetworkTransformTargetTest : public SessionTest {
protected:
    struct Watched {
        NetMover* mover;
        NetworkObject* watched;  ///< Its copy on the client; none if the start failed.
    };
    /// A host's mover going a metre a second along x, and its copy on a client, a second after it was spawned.
    Watched StartWatchedMover() {
        Runner& host = MakeRunner();
        Runner& client = MakeRunner();
        // Both pointers are null when a start fails, so each test checks `watched` before it uses
        // either.
        if (!Start(host, Args(StartMode::Host)).ok || !Start(client, Args(StartMode::Client)).ok) return {};
        NetMover* mover = host.Spawn(MoverTemplate(), {}, {}, host.LocalPlayer());
        RecorderOf(host).step = 0.03f;
        Run(1);
        // The copy is looked up by the host's object id, and only after a second of running, so
        // that the spawn has had time to reach the client.
        return {mover, client.FindObject(mover->Id().object)};
    }
};

TEST_F(NetworkTransformTargetTest, ATargetSetAtRunTimeTakesTheBlendAndCanBeGivenBack) {
    const auto [mover, watched] = StartWatchedMover();
    ASSERT_NE(watched, nullptr);
    auto& transform = *watched->Owner().GetComponent<NetworkTransform>();
    Object& model = Object::Create("Model");
    model.SetParent(&watched->Owner());

    transform.SetInterpolationTarget(&model);
    Run(1);
    const float shown = transform.Position.Interpolated().x;
    EXPECT_GT(shown, 1);
    EXPECT_NEAR(model.Position().x, shown, 1e-3f) << "the model shows the blend";
    const float standing = watched->Owner().Position().x;
    // The object stays where the blend had left it while the mover goes on for about another
    // metre, hence the margin of half a metre.
    EXPECT_LT(standing, shown - 0.5f) << "the object itself is no longer moved by it";

    transform.SetInterpolationTarget(nullptr);
    Run(0.5);
    EXPECT_NEAR(watched->Owner().Position().x, transform.Position.Interpolated().x, 1e-3f);
}

TEST_F(NetworkTransformTargetTest, WhileItsPoseIsImpliedNoPeerWritesOrShowsItAndAfterwardsTheyDoAgain) {
    const auto [mover, watched] = StartWatchedMover();
    ASSERT_NE(watched, nullptr);
    auto& hosts = *mover->Owner().GetComponent<NetworkTransform>();
    auto& clients = *watched->Owner().GetComponent<NetworkTransform>();
    // Set on each peer separately: on the host it stops the writing, on the client the showing.
    hosts.SetPoseImplied(true);
    clients.SetPoseImplied(true);
    const float frozen = hosts.Position.Get().x;
    // The mover only goes up along x from its start, so a pose taken from state could not leave
    // the object at -5.
    watched->Owner().SetPosition(Vec3(-5, 0, 0));  // Where whatever places it on this peer put it.

    Run(1);
    EXPECT_GT(mover->Owner().Position().x, frozen + 0.5f) << "the host's object still moves";
    // An exact comparison, because even a tiny write would count as a failure.
    EXPECT_EQ(hosts.Position.Get().x, frozen) << "but its pose is no longer written";
    EXPECT_EQ(clients.Position.Get().x, frozen);
    EXPECT_EQ(watched->Owner().Position().x, -5) << "nor shown from state";

    hosts.SetPoseImplied(false);
    clients.SetPoseImplied(false);
    Run(1);
    EXPECT_NEAR(hosts.Position.Get().x, mover->Position.Get().x, 1e-3f) << "where the tick put it";
    EXPECT_NEAR(watched->Owner().Position().x, clients.Position.Interpolated().x, 1e-3f);
    EXPECT_GT(watched->Owner().Position().x, frozen + 0.5f);
}

TEST_F(NetworkTransformTargetTest, ASteadyTransformWritesNoTrembleButEachRealMove) {
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host)).ok);
    NetMover* mover = host.Spawn(MoverTemplate(), {}, {}, host.LocalPlayer());
    auto& transform = *mover->Owner().GetComponent<NetworkTransform>();
    // Movement within the first value, 1.5 mm, is not to be written; the steps below stay under it
    // or go well beyond it.
    transform.SetSteadiness(0.0015f, 0.2f);
    Run(0.5);
    const Vec3 written = transform.Position;
    for (int tick = 0; tick < 20; ++tick) {
        // Even ticks go forward and odd ones back, so the offset swings between 0 and 1.2 mm. Two
        // steps the same way would add up to 2.4 mm and pass the limit.
        RecorderOf(host).step = tick % 2 == 0 ? 0.0012f : -0.0012f;  // Back and forth by a little over a millimetre.
        Run(1.0 / 30, 1.0 / 30);
        EXPECT_EQ(transform.Position.Get(), written) << "tick " << tick;
    }
    RecorderOf(host).step = 0.01f;
    Run(0.5);
    // The state may trail the mover by up to the 1.5 mm that steadiness allows, so the two need
    // not be equal.
    EXPECT_NEAR(transform.Position.Get().x, mover->Position.Get().x, 0.0015f) << "a real move is written";
    // At 30 ticks a second, half a second of 1 cm steps comes to about 0.15 m.
    EXPECT_GT(transform.Position.Get().x, written.x + 0.1f);
}

}  // namespace
}  // namespace engine::net
