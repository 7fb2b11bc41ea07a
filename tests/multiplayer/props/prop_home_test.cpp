/*
 * Moves a prop away from where it was spawned, by teleport or in a player's hand, and checks on
 * several peers whether it comes back. Changes are made on the host or through a client's input,
 * and the other peers' copies show whether the result was replicated.
 */
#include "multiplayer/props/prop_home.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "multiplayer/grabbing/grab_fixture.h"

namespace orvex {
namespace {

using engine::net::Runner;

/// Props of a place on a floor: each stands at first where the host spawned it, (0, 1, 3) for the first.
class PropHomeTest : public GrabTest {
protected:
    PropHomeTest() {
        // Kinematic, so gravity does not pull the prop from where a test puts it.
        engine::Content::Define("test/mp/prop", R"({ "name": "Vase", "NetworkObject": {}, "NetworkTransform": {},
            "Rigidbody": { "m_isKinematic": true }, "NetworkGrabbable": { "m_relativePosition": [0, 0, 0.1] },
            "PropHome": {}, "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 } }] })");
        // The top of the floor is at height 0 and reaches 30 m each way from the origin: (80, 1,
        // 3) is beyond its edge, (10, 0.1, -8) above it.
        Spawn(R"({ "name": "Floor", "BoxCollider": { "m_center": [0, -0.1, 0], "m_size": [60, 0.2, 60] } })");
    }

    /// Puts the prop there on the host, as if it had landed there.
    void Drop(Vec3 position) {
        Prop(Host()).GetComponent<engine::net::NetworkTransform>()->Teleport(position, Quat(1, 0, 0, 0));
    }
};

TEST_F(PropHomeTest, APropThatFellOffOrFlewFarGoesBackToItsPlaceOnEveryPeerAndOneSetDownInItsPlaceStays) {
    StartGrabSession(1);
    const Vec3 home(0, 1, 3);
    for (const Vec3& lost : {Vec3(0, -20, 3), Vec3(80, 1, 3)}) {
        Drop(lost);
        Run(0.5);
        // The client must first see the prop far off, 21 m and then 80 m from home; otherwise the
        // check after the return could pass without any move.
        EXPECT_GT(Distance(Prop(Client()).Owner().Position(), home), 10) << "it lies lost a moment";
        Run(1.5);
        for (Runner* viewer : runners) EXPECT_LT(Distance(Prop(*viewer).Owner().Position(), home), 1e-3f);
    }

    // Moved within its place, it stays where it was put.
    Drop(Vec3(10, 0.1f, -8));
    // Longer than the 2 s in which a lost prop is back.
    Run(3);
    EXPECT_LT(Distance(Prop(Host()).Owner().Position(), Vec3(10, 0.1f, -8)), 1e-3f);
}

TEST_F(PropHomeTest, APropWhoseHolderLeavesStaysInTheSessionAtItsPlace) {
    StartGrabSession(2);
    // The hand's 2.9 and the 0.1 of m_relativePosition add up to the prop's z of 3.
    Input(Client(0)).m_position = Vec3(0, 1, 2.9f);
    Press(Client(0), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(0)));
    Input(Client(0)).m_position = Vec3(5, 1.5f, -6);
    Run(0.5);

    (void)Client(0).Shutdown();
    // HasProp comes first because the prop is looked up only if it still exists.
    for (int frame = 0; frame < 60 * 10 && HasProp(Host()) && Prop(Host()).CachedNetworkHand(); ++frame) Run(1.0 / 60);
    Run(1);
    // Names the two remaining peers, since the runner that was shut down is still in the list.
    for (Runner* viewer : {&Host(), &Client(1)}) {
        ASSERT_TRUE(HasProp(*viewer));
        const Vec3 position = Prop(*viewer).Owner().Position();
        // Compares x and z only; the height is left out.
        EXPECT_LT(Distance(Vec3(position.x, 0, position.z), Vec3(0, 0, 3)), 0.05f) << "back at its place";
        EXPECT_EQ(Prop(*viewer).CurrentState(), NetworkGrabbable::State::Resting);
    }
}

}  // namespace
}  // namespace orvex
