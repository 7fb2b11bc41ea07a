/*
 * Checks how world and local poses behave when objects are moved, scaled, mirrored and given new
 * parents, and when a component is told about it. Objects are spawned from JSON, changed through
 * their setters, and read back in world or local space.
 */
#include "support/scene_test.h"

namespace engine {
namespace {

// Poses pass through rotations and inverse scales, so they are compared with a tolerance for
// rounding.
MATCHER_P(IsNear, expected, fmt::format("is near {}", expected)) { return Distance(arg, expected) < 1e-4f; }

class PoseWatcher : public Component {
    DECLARE_TYPE(PoseWatcher, Component);

public:
    int moves = 0;
    int childChanges = 0;

private:
    void OnPoseChanged() override { ++moves; }
    void OnChildrenChanged() override { ++childChanges; }
};
DESCRIBE_TYPE(PoseWatcher) {}

using Transforms = SceneTest;

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnderScaledAndMirroredParents) {
    for (const Vec3& scale : {Vec3(2), Vec3(-1, 1, 1), Vec3(3, -3, 3)}) {
        Object& parent = Spawn(R"({ "position": [1, 2, 3], "rotation": [20, 90, 0] })");
        parent.SetLocalScale(scale);
        Object& child = Spawn(R"({ "position": [4, 0, -1], "rotation": [10, 30, 50], "scale": 0.5 })");
        // Taken before the change of parent, as the world pose that must survive it.
        const Vec3 corner = child.TransformPoint({1, 2, 3});
        const Vec3 forward = child.Forward();
        child.SetParent(&parent);
        EXPECT_THAT(child.TransformPoint({1, 2, 3}), IsNear(corner));
        EXPECT_THAT(child.InverseTransformPoint(corner), IsNear(Vec3(1, 2, 3)));
        EXPECT_THAT(child.Forward(), IsNear(forward));
        EXPECT_THAT(child.WorldScale(), IsNear(Vec3(0.5f)));
    }
}

TEST_F(Transforms, ChildFollowsItsParentAndTakesItsMirroring) {
    Object& parent = Spawn(
        R"({ "scale": [-2, 2, 2], "children": [{ "name": "Child", "position": [1, 0, 0], "rotation": [0, 90, 0] }] })");
    Object& child = Find("Child");
    EXPECT_THAT(child.Forward(), IsNear(Vec3(-1, 0, 0)));
    EXPECT_THAT(child.WorldScale(), IsNear(Vec3(-2, 2, 2)));
    parent.SetEuler({0, 90, 0});
    // The child sits at x = 1 under a scale of -2, so at -2 along the parent's x axis, which the
    // turn by 90 degrees points along -z: that gives z = 2.
    EXPECT_THAT(child.Position(), IsNear(Vec3(0, 0, 2)));
    // A scale of zero has no inverse, so the expected local position is zero, not an infinity or
    // NaN.
    parent.SetLocalScale(Vec3(0));
    child.SetPosition({5, 5, 5});
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(0)));

    const ExpectedErrors errors{"cannot be moved under"};
    parent.SetParent(&child);
}

TEST_F(Transforms, WatcherHearsOfTheFirstMoveAfterEachReadAndOfItsChildren) {
    auto& watcher = Spawn<PoseWatcher>(R"({ "name": "Root", "children": [{ "PoseWatcher": {} }] })");
    Find("Root").SetLocalPosition({1, 0, 0});
    Find("Root").SetLocalPosition({2, 0, 0});
    // Two moves with no read between them count as one; reading the position below makes the next
    // move count again.
    EXPECT_EQ(watcher.moves, 1);
    EXPECT_THAT(watcher.Owner().Position(), IsNear(Vec3(2, 0, 0)));
    watcher.Owner().SetParent(nullptr, Keep::LocalPose);
    EXPECT_EQ(watcher.moves, 2);

    Object::Create("First", &watcher.Owner());
    Object::Create("Second", &watcher.Owner()).SetSiblingIndex(0);
    DestroyImmediate(watcher.Owner().Child(0));
    // Two creations, one reordering and one destruction make four.
    EXPECT_EQ(watcher.childChanges, 4);
    EXPECT_EQ(watcher.Owner().Child(0).Name(), "First");
}

}  // namespace
}  // namespace engine
