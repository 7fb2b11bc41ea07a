/*
 * Casts rays and swept shapes, and asks for overlaps, against colliders placed in a scene, and
 * compares the answers with distances worked out by hand. Tests put colliders around the origin,
 * mostly through `Place`, look along `forward`, and collect lists in the two fixed buffers of the
 * fixture. `Place` moves the object after spawning it and few tests step the simulation, so the
 * answers also depend on queries taking in pending changes by themselves.
 */
#include "engine/content/scene_loading.h"
#include "engine/math/random.h"
#include "physics_test.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // `collider` is the inside of a JSON object without its braces, so it can also carry keys of
    // the object itself, such as "scale".
    Collider& Place(const std::string& collider, Vec3 position) {
        Collider& placed = Spawn<Collider>("{" + collider + "}");
        placed.Owner().SetPosition(position);
        return placed;
    }

    const Ray forward{kZero, kForward};
    // Four slots are fewer than the colliders that some tests place, which lets them see what a
    // full buffer does.
    std::array<RaycastHit, 4> hits;
    std::array<Ref<Collider>, 4> found;
};

TEST_F(QueriesTest, EveryQueryFindsTheNearFaceOfEveryShape) {
    // The collider's own brace stays open here, so that each use can add options before closing
    // it.
    const std::string mesh = R"("MeshCollider": { "m_mesh": { "type": "BasicMesh", "m_shape": "Cube" })";
    for (const std::string& shape :
         {std::string(R"("SphereCollider": {})"), std::string(R"("BoxCollider": {})"),
          std::string(R"("CapsuleCollider": {})"), mesh + "}", mesh + R"(, "m_convex": true })",
          mesh + R"(, "m_convex": true, "m_simpleHull": true })"}) {
        SCOPED_TRACE(shape);
        Collider& collider = Place(shape, {0, 0, 5});
        // The negative x scale mirrors the shape, and the quarter turn about y brings that
        // mirrored axis onto z, where the casts arrive. At scale 2 every shape reaches 1 m from
        // its centre at z = 5, so its near face is at z = 4.
        collider.Owner().SetLocalScale({-2, 2, 2});
        collider.Owner().SetEuler({0, 90, 0});
        const Vec3 face(0, 0, 4);
        // A ray direction three units long must still give metres, 4 and not 4/3. A swept sphere
        // stops its radius early, 4 - 0.25 = 3.75. The capsule's front end starts at 1 + 0.25,
        // which leaves 4 - 1.25 = 2.75.
        const std::pair<std::optional<RaycastHit>, float> casts[] = {
            {Physics::Raycast(forward), 4},
            {collider.Raycast({kZero, kForward * 3.f}, 5), 4},
            {Physics::SphereCast(forward, 0.25f), 3.75f},
            {Physics::CapsuleCast(kBack, kForward, 0.25f, kForward), 2.75f},
        };
        for (const auto& [hit, distance] : casts) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, &collider);
            EXPECT_NEAR(hit->distance, distance, 5e-3f);
            EXPECT_THAT(hit->point, IsNear(face, 5e-3f));
            EXPECT_THAT(hit->normal, IsNear(kBack, 5e-3f));
        }
        EXPECT_FALSE(Physics::Raycast(forward, 3.9f));
        EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, kForward})) << "from inside";
        // The sphere's edge passes at x = 1.3 - 0.25 = 1.05, just outside the half width of 1.
        EXPECT_FALSE(Physics::SphereCast({{1.3f, 0, 0}, kForward}, 0.25f));
        EXPECT_THAT(collider.ClosestPoint(kZero), IsNear(face, 5e-3f));
        EXPECT_NEAR(collider.WorldBounds().Min().z, 4, 0.01f);
        // The two lengths straddle the face at 4. The capsule's far end is at (reach - 0.5) + 0.5,
        // and the quarter turn lays the long side of the box along z; unturned, it would reach
        // only z = 1.
        for (const float reach : {3.98f, 4.02f}) {
            EXPECT_EQ(Physics::CheckSphere(kZero, reach), reach > 4);
            EXPECT_EQ(Physics::CheckCapsule(kZero, kForward * (reach - 0.5f), 0.5f), reach > 4);
            EXPECT_EQ(Physics::OverlapBox(kZero, {reach, 1, 1}, FromEuler(0, 90, 0), found).size(),
                      reach > 4 ? 1U : 0U);
        }
        // The next shape takes the same place, so this one has to be gone before its casts.
        DestroyImmediate(collider.Owner());
    }
}

TEST_F(QueriesTest, TheMeshCollidersOfASceneThatLoadsAnswerFromItsFirstFrame) {
    // Their trees and hulls are made on workers while it loads.
    Content::Define("meshes/block", R"({ "type": "BasicMesh", "m_shape": "Cube" })");
    Content::Define("scenes/quarry", R"({ "objects": [
        { "name": "Wall", "position": [0, 0, 5], "scale": 2, "MeshCollider": { "m_mesh": "@meshes/block" } },
        { "name": "Stone", "position": [0, 0, -5], "scale": 2,
          "MeshCollider": { "m_mesh": "@meshes/block", "m_convex": true, "m_simpleHull": true } }] })");
    // One object has a plain mesh and the other a simple hull, so both kinds of prepared data are
    // needed. The casts follow with no further step once the load reports that it is done.
    const SceneOperation load = LoadSceneAsync("quarry");
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    for (const auto& [name, direction] : {std::pair{"Wall", kForward}, std::pair{"Stone", kBack}}) {
        const std::optional<RaycastHit> hit = Physics::Raycast({kZero, direction});
        ASSERT_TRUE(hit) << name;
        EXPECT_EQ(hit->collider->Owner().Name(), name);
        EXPECT_NEAR(hit->distance, 4, 5e-3f);
    }
}

TEST_F(QueriesTest, ASimpleHullLiesJustWithinTheTrueOne) {
    const auto sphere = [&](bool simple, Vec3 position) -> Collider& {
        return Place(fmt::format(R"("MeshCollider": {{ "m_mesh": {{ "type": "BasicMesh", "m_shape": "Sphere" }},
                                     "m_convex": true, "m_simpleHull": {} }})",
                                 simple),
                     position);
    };
    const Collider& exact = sphere(false, {-10, 0, 0});
    const Collider& simple = sphere(true, {10, 0, 0});
    RandomSource random(7);
    for (int i = 0; i < 200; ++i) {
        const Vec3 direction =
            Normalized(Vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)));
        const auto depthOf = [&](const Collider& collider) {
            const Vec3 centre = collider.Owner().Position();
            const std::optional<RaycastHit> hit = collider.Raycast({centre + direction * 2.f, -direction}, 3);
            // The ray starts 2 m from the centre and runs inwards, so 2 minus its length is how
            // far the surface lies from the centre: a hit at 1.5 means 0.5. A miss counts as 0 and
            // fails the lower bound.
            return hit ? 2 - hit->distance : 0.f;
        };
        SCOPED_TRACE(fmt::format("{}", direction));
        const float trueDepth = depthOf(exact);
        EXPECT_LE(depthOf(simple), trueDepth + 1e-3f);
        EXPECT_GE(depthOf(simple), trueDepth - 0.06f);  // An eighth of the radius, on a coarse sphere.
    }
}

TEST_F(QueriesTest, AnAbsurdColliderDoesNotSpoilTheRest) {
    std::vector<Ref<Collider>> row;
    for (int i = 0; i < 40; ++i) {
        row.emplace_back(Place(R"("BoxCollider": {})", {2 * i, 0, 5}));
        // These triggers overlap the whole row. The boxes are 1 m wide and 2 m apart, so each
        // downward ray can meet only its own box once triggers are ignored.
        Place(R"("BoxCollider": { "m_size": 1e30, "m_isTrigger": true })", {2 * i, 0, 0});
    }
    Step();
    for (const Ref<Collider>& collider : row) {
        const auto hit = Physics::Raycast({collider->Owner().Position() + kUp, kDown}, 2,
                                          {LayerMask::Everything(), TriggerPolicy::Ignore});
        EXPECT_TRUE(hit && hit->collider == collider);
    }
}

TEST_F(QueriesTest, AFullBufferKeepsTheNearestHitsInOrder) {
    // The spheres are added out of order, so neither their order of creation nor the first four
    // found would pass. Their near faces are at z - 0.5, and those at 9.5 and 11.5 are the ones
    // dropped.
    for (const float z : {12, 4, 10, 2, 8, 6}) Place(R"("SphereCollider": {})", {0, 0, z});
    std::vector<float> distances;
    for (const RaycastHit& hit : Physics::RaycastAll(forward, hits)) distances.push_back(hit.distance);
    EXPECT_THAT(distances, testing::ElementsAre(1.5f, 3.5f, 5.5f, 7.5f));
    EXPECT_EQ(Physics::OverlapSphere(kZero, 20, found).size(), found.size());
    // A ray without a direction hits nothing, and is not an error.
    EXPECT_FALSE(Physics::Raycast({kZero, kZero}));
}

TEST_F(QueriesTest, MasksAndTheTriggerPolicyPassOverColliders) {
    Collider& trigger = Place(R"("BoxCollider": { "m_isTrigger": true })", {0, 0, 2});
    Collider& wall = Place(R"("BoxCollider": {})", {0, 0, 4});
    Collider& marked = Place(R"("BoxCollider": {})", {0, 0, 6});
    // Without a filter, triggers are hit like solid colliders.
    EXPECT_EQ(Physics::Raycast(forward)->collider, &trigger);
    EXPECT_EQ(Physics::Raycast(forward, 9, {LayerMask::Everything(), TriggerPolicy::Ignore})->collider, &wall);
    marked.Owner().SetLayer(7);
    EXPECT_EQ(Physics::Raycast(forward, 9, LayerMask::Of(7))->collider, &marked);
}

TEST_F(QueriesTest, OnlyTheAllFormListsWhatASweepStartsIn) {
    Collider& around = Place(R"("BoxCollider": {})", kZero);
    Collider& ahead = Place(R"("BoxCollider": {})", {0, 0, 3});
    EXPECT_EQ(Physics::SphereCast(forward, 0.1f)->collider, &ahead);
    // The sweep starts inside the box at the origin. The single form passes over that box, while
    // the list puts it first, at distance 0.
    ASSERT_EQ(Physics::SphereCastAll(forward, 0.1f, hits).size(), 2U);
    EXPECT_EQ(hits[0].collider, &around);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(around.ClosestPoint({0.1f, 0, 0}), Vec3(0.1f, 0, 0));
}

TEST_F(QueriesTest, QueriesSeeEarlierChangesWithoutAStep) {
    Rigidbody& body = Spawn<Rigidbody>(R"({ "Rigidbody": { "m_useGravity": false },
        "children": [{ "name": "Tip", "position": [0, 0, 2], "SphereCollider": {} }] })");
    // One step of 1/72 s at 72 m/s carries the body 1 m, so the child is at z = 3 and its near
    // face at 2.5.
    body.SetVelocity(kForward * 72.f);
    Step();
    EXPECT_NEAR(Physics::Raycast(forward)->distance, 2.5f, 1e-4f);
    Find("Tip").SetLocalPosition({0, 0, 4});
    EXPECT_NEAR(Physics::Raycast(forward)->distance, 4.5f, 1e-4f);
    // Both the parent's move and the child's new radius must count: 3 + 4 - 1 = 6.
    body.Owner().SetPosition({0, 0, 3});
    Find<SphereCollider>("Tip").SetRadius(1);
    EXPECT_NEAR(Physics::Raycast(forward)->distance, 6, 1e-4f);
    body.Owner().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(forward));
    // A query on the collider itself still answers while its object is inactive and the scene no
    // longer finds it.
    EXPECT_TRUE(Find<Collider>("Tip").Raycast(forward));
}

TEST_F(QueriesTest, NoQueryAllocates) {
    Place(R"("SphereCollider": {})", {0, 0, 3});
    Place(R"("BoxCollider": { "m_isTrigger": true })", {0, 0, 5});
    Place(R"("MeshCollider": { "m_mesh": { "type": "BasicMesh", "m_shape": "Cube" } })", {0, 0, 7});
    // All three colliders lie in the way of each query. The seven single casts and checks are
    // worth five answers, the six lists three each: 5 + 18 = 23.
    const auto ask = [&] {
        std::size_t answers = Physics::Raycast(forward).has_value() + Physics::RaycastAll(forward, hits).size();
        answers += Physics::SphereCast(forward, 0.2f).has_value() + Physics::SphereCastAll(forward, 0.2f, hits).size();
        answers += Physics::CapsuleCast(kLeft, kRight, 0.2f, kForward).has_value();
        answers += Physics::CapsuleCastAll(kLeft, kRight, 0.2f, kForward, hits).size();
        answers += Physics::OverlapSphere({0, 0, 5}, 3, found).size();
        answers += Physics::OverlapBox({0, 0, 5}, Vec3(3), FromEuler(0, 45, 0), found).size();
        answers += Physics::OverlapCapsule({0, 0, 2}, {0, 0, 8}, 1, found).size();
        answers += Physics::CheckSphere({0, 0, 7}, 1) + Physics::CheckCapsule({0, 0, 2}, {0, 0, 8}, 1);
        return answers;
    };
    // The first round runs before the counter exists, so whatever is set up on first use is not
    // counted.
    const std::size_t answers = ask();
    const AllocationCounter allocations;
    EXPECT_EQ(ask(), answers);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(answers, 23);
}

TEST_F(QueriesTest, AMeshHitHasItsTextureCoordinate) {
    // At scale 4 the square spans -2 to 2, so the hit at (1, -1) is at (1 + 2) / 4 = 0.75 across
    // and (-1 + 2) / 4 = 0.25 up.
    Place(R"("scale": 4, "MeshCollider": { "m_mesh": { "type": "BasicMesh" } })", {0, 0, 3});
    EXPECT_THAT(Physics::Raycast({{1, -1, 0}, kForward})->textureCoord, IsNear(Vec2(0.75f, 0.25f), 1e-4f));
}

}  // namespace
}  // namespace engine
