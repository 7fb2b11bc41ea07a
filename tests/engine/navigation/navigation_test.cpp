/*
 * Builds a small yard out of colliders and checks the walkable mesh baked from it: finding points,
 * planning paths and moving an agent. Baking runs on a worker, and a question asked before it is
 * done waits for the result. The tests share one layout and rely on its measures, so moving a
 * collider changes the expected numbers. Path queries write into the fixture's path, which a later
 * query overwrites.
 */
#include "engine/navigation/baked_nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/system/worker_pool.h"
#include "support/expected_errors.h"
#include "support/scene_test.h"

namespace engine {
namespace {

/// A yard with a wall across its middle, a ramp up to a terrace on its right, and an island beyond its left edge.
class NavigationTest : public SceneTest {
protected:
    NavigationTest() {
        // The trigger and the kinematic body stand on the south and north points that the tests
        // walk between, so the bake has to leave both out. The island's negative scale mirrors its
        // mesh, and its top must still count as floor. The wall is child 1, which a later test
        // looks up by that index.
        Spawn(R"({ "name": "Yard", "NavMeshSurface": {}, "children": [
            { "position": [0, -0.5, 0], "BoxCollider": { "m_size": [12, 1, 12] } },
            { "position": [0, 1, 0], "BoxCollider": { "m_size": [4, 2, 0.2] } },
            { "position": [8, 0.55, 0], "rotation": [0, 0, 20], "BoxCollider": { "m_size": [4.5, 0.2, 3] } },
            { "position": [12, 1.3, 0], "BoxCollider": { "m_size": [4, 0.2, 4] } },
            { "position": [-10, -0.5, 0], "scale": [-3, 1, 3],
              "MeshCollider": { "m_mesh": { "type": "BasicMesh", "m_shape": "Cube" } } },
            { "position": [0, 1, -3], "BoxCollider": { "m_size": 2, "m_isTrigger": true } },
            { "position": [0, 1, 3], "BoxCollider": { "m_size": 2 }, "Rigidbody": { "m_isKinematic": true } } ] })");
    }

    const Vec3 south{0, 0, -3};
    const Vec3 north{0, 0, 3};
    NavMeshPath path;
};

TEST_F(NavigationTest, SamplingFindsTheFloorWithinTheRadius) {
    // The point is 0.2 above the floor and within the radius of 0.25; the next one, at 0.4, is
    // not.
    EXPECT_LT(Distance(NavMesh::SamplePosition(south + kUp * 0.2f, 0.25f).value(), south), 1e-3f);
    EXPECT_FALSE(NavMesh::SamplePosition(south + kUp * 0.4f, 0.25f));
    EXPECT_FALSE(NavMesh::SamplePosition(kZero, 0.25f)) << "in the wall";
    // The floor ends at z = -6, but the mesh stops about 0.3 earlier to leave room for the agent's
    // body.
    EXPECT_NEAR(NavMesh::SamplePosition({0, 0, -7}, 2).value().z, -5.7f, 0.15f);
    Find("Yard").SetActive(false);
    EXPECT_FALSE(NavMesh::SamplePosition(south, 5));
}

TEST_F(NavigationTest, APathGoesRoundTheWall) {
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start and end alone would be a straight line through the wall. The first corner in between
    // must lie beyond the wall's end at 2 to either side.
    ASSERT_GE(path.corners.size(), 3U);
    EXPECT_GT(std::abs(path.corners[1].x), 2);
    EXPECT_LT(Distance(path.corners.back(), north), 1e-3f);
}

TEST_F(NavigationTest, TheStatusSaysHowFarOneCanGet) {
    // The terrace's centre is at 1.3 and it is 0.2 thick, so one stands at 1.4, reached by the
    // ramp.
    NavMesh::CalculatePath(south, {12, 1.4f, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 1.4f, 1e-3f);
    NavMesh::CalculatePath(south, {-10, 0, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // No way leads to the island, so the path ends at the yard's edge nearest to it.
    EXPECT_NEAR(path.corners.back().x, -5.7f, 0.15f);
    // With no mesh near the goal the call fails and also clears the corners left from the query
    // before.
    EXPECT_FALSE(NavMesh::CalculatePath(south, {0, 0, 50}, path));
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, PreparingBakesOnAWorkerWhileFramesGoOnAndAQuestionWaitsForTheBake) {
    NavMeshSurface& yard = Find<NavMeshSurface>("Yard");
    const Task<> prepared = NavMesh::Prepare();
    EXPECT_TRUE(yard.IsBaking());
    Step();
    Runtime::Workers().WaitUntilIdle();
    // The worker is done by now, but its result is taken over in a frame, so the task needs
    // further steps to finish.
    EXPECT_TRUE(StepUntil([&] { return prepared.IsDone(); }, 1));
    EXPECT_FALSE(yard.IsBaking());
    EXPECT_TRUE(NavMesh::SamplePosition(south, 0.25f));

    // The wall gone, the next bake finds a straight way, and a question meanwhile gets it at once.
    Find("Yard").Child(1).SetActive(false);
    yard.Bake();
    // No step comes between the bake and this question. The answer must already reflect the
    // missing wall, with just the start and the end as corners.
    ASSERT_TRUE(NavMesh::CalculatePath(south, north, path));
    EXPECT_EQ(path.corners.size(), 2U);
    EXPECT_FALSE(yard.IsBaking());
    Step(2);
    EXPECT_EQ(path.corners.size(), 2U);
}

TEST_F(NavigationTest, AFailedBakeIsLoggedAndLeavesNowhereToStand) {
    const ExpectedErrors expected({"needs a larger cell size"});
    // Cells of 0.001 on a floor 50 wide would mean 50,000 along each side, which the bake refuses.
    // This surface takes its own children and lies far from the yard, so the two do not mix.
    Spawn(R"({ "name": "Plain", "NavMeshSurface": { "m_sources": "Children", "m_cellSize": 0.001 },
               "children": [{ "position": [0, -0.5, 100], "BoxCollider": { "m_size": [50, 1, 50] } }] })");
    const Task<> prepared = NavMesh::Prepare();
    Runtime::Workers().WaitUntilIdle();
    // The task must finish even though a bake failed, or whoever waits for it would wait forever.
    EXPECT_TRUE(StepUntil([&] { return prepared.IsDone(); }, 1));
    EXPECT_EQ(expected.Lines().size(), 1U);
    EXPECT_FALSE(Find<NavMeshSurface>("Plain").Baked().Nearest({0, 0, 100}, 1));
    EXPECT_TRUE(NavMesh::SamplePosition(south, 0.25f));
}

TEST_F(NavigationTest, AnAgentSlidesAlongWallsAndWalksToItsDestination) {
    NavMeshAgent& agent = Spawn<NavMeshAgent>(R"({ "NavMeshAgent": { "m_updateRotation": false } })");
    // A failed warp leaves the agent off the mesh, so the next warp is its first valid place.
    EXPECT_FALSE(agent.Warp({0, 0, 50}));
    EXPECT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.Warp({0, 0.5f, -1}));
    // The moves add up to 1 sideways and 2 forward, which would end behind the wall. The agent
    // stops at about -0.4, the wall's face less its own radius, and keeps the sideways part.
    for (int i = 0; i < 20; ++i) agent.Move({0.05f, 0, 0.1f});
    EXPECT_LT(Distance(agent.Owner().Position(), Vec3(1, 0, -0.4f)), 0.2f);

    ASSERT_TRUE(agent.SetDestination(north));
    ASSERT_TRUE(StepUntil([&] { return !agent.HasPath(); }, 5));
    EXPECT_LT(Distance(agent.Owner().Position(), north), 0.01f);
    // The agent was told not to turn its object, so the rotation is untouched after a walk round
    // the wall.
    EXPECT_EQ(agent.Owner().Rotation(), Quat());
}

}  // namespace
}  // namespace engine
