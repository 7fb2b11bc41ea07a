#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

using NetworkTransformTargetTest = SessionTest;

TEST_F(NetworkTransformTargetTest, ATargetSetAtRunTimeTakesTheBlendAndCanBeGivenBack) {
    Runner& host = MakeRunner();
    ASSERT_TRUE(Start(host, Args(StartMode::Host)).ok);
    Runner& client = MakeRunner();
    ASSERT_TRUE(Start(client, Args(StartMode::Client)).ok);
    NetMover* mover = host.Spawn(MoverTemplate(), {}, {}, host.LocalPlayer());
    RecorderOf(host).step = 0.03f;  // A metre a second along x.
    Run(1);
    NetworkObject* watched = client.FindObject(mover->Id().object);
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
    EXPECT_LT(standing, shown - 0.5f) << "the object itself is no longer moved by it";

    transform.SetInterpolationTarget(nullptr);
    Run(0.5);
    EXPECT_NEAR(watched->Owner().Position().x, transform.Position.Interpolated().x, 1e-3f);
}

}  // namespace
}  // namespace engine::net
