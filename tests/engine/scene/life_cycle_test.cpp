/*
 * Pins down when hooks run, how objects are destroyed and freed, and how scenes load over several
 * frames. Probes note each hook as "Name.Hook"; Probe::Take hands over the notes and clears them,
 * and Probe::On runs an action at a named hook. Most tests spawn objects from JSON, advance with
 * Step and compare the notes, so a Take in between also marks where the next comparison begins.
 * Loading tests count the steps until an operation is done and compare scenes of different size
 * instead of expecting exact numbers.
 */
#include "engine/content/scene_loading.h"
#include "engine/scene/internal/world.h"
#include "probe.h"

namespace engine {

// Described outside the unnamed namespace because Probe itself comes from the header. The field
// lets JSON fill m_other, and the operation lets a broadcast call Note by name.
DESCRIBE_TYPE(Probe) {
    FIELD(m_other);
    OPERATION(Note);
}

namespace {

using testing::HasSubstr;
using testing::Not;

class EarlyProbe : public Probe {
    DECLARE_TYPE(EarlyProbe, Probe);
};
// A negative order puts its hooks ahead of Probe's in each phase, whichever object was made first.
DESCRIBE_TYPE(EarlyProbe) { type.SetOrder(-1); }

// Also notes changes of pose and of children, so that a callback arriving after destruction shows
// up in the log.
class TreeProbe : public Probe {
    DECLARE_TYPE(TreeProbe, Probe);

    void OnPoseChanged() override { Note("Moved"); }
    void OnChildrenChanged() override { Note("Children"); }
};
DESCRIBE_TYPE(TreeProbe) {}

/// Counts the copies of it whose memory has gone.
class Tombstone : public Component {
    DECLARE_TYPE(Tombstone, Component);

public:
    // Static, so it carries over from test to test and each user sets it to zero first.
    static inline int freed = 0;
    // Runs when the memory is released, which is later than the moment of destruction.
    ~Tombstone() override { ++freed; }
};
DESCRIBE_TYPE(Tombstone) {}

class LifeCycle : public SceneTest {
protected:
    void SpawnPair() { Spawn(R"({ "name": "A", "Probe": {}, "children": [{ "name": "B", "Probe": {} }] })"); }
};

TEST_F(LifeCycle, HooksRunByPhaseThenTypeOrderThenAge) {
    LoadObjects(R"([{ "name": "A", "Probe": {} }, { "name": "B", "Probe": {} }, { "name": "E", "EarlyProbe": {} }])");
    // E comes last in the list but first in type order, and is enabled before the others are even
    // created. Within one type all are created before the first is enabled.
    EXPECT_EQ(Probe::Take(), "E.Create E.Enable A.Create B.Create A.Enable B.Enable");
    Step();
    EXPECT_EQ(Probe::Take(),
              "E.Start A.Start B.Start E.Physics A.Physics B.Physics E.Frame A.Frame B.Frame E.Late A.Late B.Late");

    Find("A").SetActive(false);
    Step(3);
    // Reactivated, A keeps its place before B because age counts from its making, and it gets no
    // second Start.
    Find("A").SetActive(true);
    Probe::Take();
    Step();
    EXPECT_EQ(Probe::Take(), "E.Physics A.Physics B.Physics E.Frame A.Frame B.Frame E.Late A.Late B.Late");
}

TEST_F(LifeCycle, InactiveObjectIsCreatedOnFirstActivationAndDisabledComponentWaits) {
    Probe& probe = Spawn<Probe>(R"({ "name": "A", "active": false, "Probe": { "enabled": false } })");
    Step();
    EXPECT_EQ(Probe::Take(), "");
    probe.Owner().SetActive(true);
    Step();
    // Activating the object creates the component, but while that is disabled it gets neither
    // Enable nor Start.
    EXPECT_EQ(Probe::Take(), "A.Create");
    // By the time the hook runs, the component already reports itself as inactive.
    Probe::On("A.Disable", [](Probe& self) { EXPECT_FALSE(self.IsActiveAndEnabled()); });
    probe.SetEnabled(true);
    // Switched off and on before any frame has run, so Start is still due and comes once, in the
    // next step.
    probe.Owner().SetActive(false);
    probe.Owner().SetActive(true);
    Step();
    EXPECT_EQ(Probe::Take(), "A.Enable A.Disable A.Enable A.Start A.Physics A.Frame A.Late");
}

TEST_F(LifeCycle, ObjectMadeDuringAFrameStartsBeforeItsLateHook) {
    SpawnPair();
    Probe::On("A.Frame", [&](Probe&) { Spawn(R"({ "name": "C", "Probe": {} })"); });
    Step();
    // C is created and enabled inside A's hook. It misses this frame's Frame phase, but gets its
    // Start before the Late phase and takes part in that.
    EXPECT_THAT(Probe::Take(), HasSubstr("A.Frame C.Create C.Enable B.Frame C.Start A.Late B.Late C.Late"));
}

TEST_F(LifeCycle, DestroyWaitsForTheEndOfTheFrameAndForItsDelay) {
    SpawnPair();
    const Ref<Object> child = Find("B");
    // B has its Frame and Late hooks still to come and must get both before it is disabled and
    // destroyed.
    Probe::On("A.Frame", [&](Probe&) { Destroy(*child); });
    // The reference holds while the hook runs and is empty afterwards.
    Probe::On("B.Destroy", [&](Probe&) { EXPECT_TRUE(child); });
    Step();
    EXPECT_THAT(Probe::Take(), testing::EndsWith("B.Late B.Disable B.Destroy"));
    EXPECT_FALSE(child);

    const Ref<Probe> probe = Find<Probe>();
    Destroy(*probe, 1);
    StepSeconds(0.9f);
    EXPECT_TRUE(probe);
    StepSeconds(0.2f);
    EXPECT_FALSE(probe);
    // Destroying a component leaves its object in place.
    EXPECT_TRUE(Find("A").Components().empty());
}

TEST_F(LifeCycle, AnyHookMayDestroyOrDeactivateItsOwnTreeOrItselfAndKeepExecuting) {
    for (const char* hook : {"Create", "Enable", "Start", "Physics", "Frame", "Late", "Disable", "Destroy"}) {
        // The first letter names the object whose hook acts. The rest says what it does: nothing
        // more destroys the whole tree, ":self" the component alone, and ":off" deactivates the
        // object. With eight hooks that makes 48 runs.
        for (const std::string who : {"A", "B", "A:self", "B:self", "A:off", "B:off"}) {
            SCOPED_TRACE(fmt::format("{}.{}", who, hook));
            StartRuntime();
            Probe::On(fmt::format("{}.{}", who[0], hook), [what = who.substr(1)](Probe& self) {
                if (what == ":self") {
                    DestroyImmediate(self);
                } else if (what == ":off") {
                    self.Owner().SetActive(false);
                } else {
                    DestroyImmediate(self.Owner().Root());
                }
                // Called on a component that may just have been destroyed, so its memory must
                // outlast the hook.
                self.Note("Still");
            });
            SpawnPair();
            Step();
            // A copy, because destroying a root changes the scene's own list.
            const std::vector<Object*> left(Scene::Active().Roots().begin(), Scene::Active().Roots().end());
            for (Object* root : left) {
                // What survived is destroyed here, so that the Disable and Destroy hooks get their
                // turn in every run. The child may be gone already.
                if (Object* child = root->Find("B")) DestroyImmediate(*child);
                DestroyImmediate(*root);
            }
            Step();
            for (const std::string name : {"A", "B"}) {
                const auto count = [&](const char* line) { return std::ranges::count(*Probe::Lines, name + line); };
                // However the hook interfered, each Create must be matched by one Destroy and each
                // Enable by one Disable.
                EXPECT_EQ(count(".Destroy"), count(".Create"));
                EXPECT_EQ(count(".Disable"), count(".Enable"));
            }
            // Taken after the counting, since this empties the notes.
            EXPECT_THAT(Probe::Take(), HasSubstr("Still"));
            EXPECT_TRUE(Scene::Active().Roots().empty());
        }
    }
}

TEST_F(LifeCycle, MuchDestroyedInOneFrameIsFreedOverTheFramesAfterAndAllOfItWhenTheWorldIsCleared) {
    Tombstone::freed = 0;
    // Each is an object with one component.
    constexpr int kTreesAFrame = World::kFreedPerFrame / 2;
    const auto destroyAll = [this](int count) {
        std::vector<Ref<Object>> objects;
        for (int i = 0; i < count; ++i) objects.emplace_back(&Spawn(R"({ "Tombstone": {} })"));
        for (const Ref<Object>& object : objects) Destroy(*object);
        return objects;
    };
    const std::vector<Ref<Object>> gone = destroyAll(2 * kTreesAFrame + 22);
    Step();
    // The references are empty at once, although no memory has been released yet.
    EXPECT_TRUE(std::ranges::none_of(gone, [](const Ref<Object>& object) { return static_cast<bool>(object); }));
    // Nothing of it in the frame that destroyed it.
    for (const int freed : {0, kTreesAFrame, 2 * kTreesAFrame, 2 * kTreesAFrame + 22, 2 * kTreesAFrame + 22}) {
        EXPECT_EQ(Tombstone::freed, freed);
        Step();
    }

    // More than a frame's share is left when the world is cleared.
    destroyAll(3 * kTreesAFrame);
    Step();
    EXPECT_EQ(Tombstone::freed, 2 * kTreesAFrame + 22);
    World::Get().Clear();
    // The 3 shares left over are freed together, on top of the 2 shares and 22 from before.
    EXPECT_EQ(Tombstone::freed, 5 * kTreesAFrame + 22);
}

TEST_F(LifeCycle, TreeOfMoreThanAFramesShareIsFreedWholeInAFrameOfItsOwn) {
    Tombstone::freed = 0;
    std::string children;
    // As many children as the share has places, and each counts twice with its component, so the
    // tree is more than double what a frame may free.
    for (std::size_t i = 0; i < World::kFreedPerFrame; ++i) children += R"({ "Tombstone": {} },)";
    // Drops the last comma, which JSON does not allow.
    children.pop_back();
    Destroy(Spawn(R"({ "Tombstone": {} })"));
    Destroy(Spawn(fmt::format(R"({{ "name": "Big", "children": [{}] }})", children)));
    Destroy(Spawn(R"({ "Tombstone": {} })"));
    Step();
    const int big = static_cast<int>(World::kFreedPerFrame);
    // The first small object goes alone because the big tree does not fit in beside it. The tree
    // then takes a frame to itself without being split, and the last object waits for the one
    // after.
    for (const int freed : {0, 1, 1 + big, 2 + big}) {
        EXPECT_EQ(Tombstone::freed, freed);
        Step();
    }
}

TEST_F(LifeCycle, NoHookFollowsOnDestroy) {
    Object& root = Spawn(R"({ "name": "A", "TreeProbe": {}, "children": [{ "name": "B", "Probe": {} }] })");
    // Giving the dying root a new child would bring a "Children" note if hooks still ran on it.
    Probe::On("B.Destroy", [&](Probe&) { Object::Create("Debris", &root); });
    DestroyImmediate(root);
    // The destroyed root can still be used here, but moving it must not bring a "Moved" note.
    root.SetPosition(root.Position() + kUp);
    EXPECT_THAT(Probe::Take(), testing::EndsWith("A.Destroy B.Destroy"));
}

TEST_F(LifeCycle, WhatAHookMovesIntoADyingTreeIsDestroyedProperly) {
    SpawnPair();
    const Ref<Object> guest = Spawn(R"({ "name": "Guest", "Probe": {} })");
    // The guest joins after the destruction of the tree has begun, and must still get its own
    // Destroy hook.
    Probe::On("A.Destroy", [&](Probe& self) { guest->SetParent(&self.Owner()); });
    DestroyImmediate(Find("A"));
    EXPECT_FALSE(guest);
    EXPECT_THAT(Probe::Take(), HasSubstr("Guest.Destroy"));
}

TEST_F(LifeCycle, ChildSetFreeFromAnUnloadedSceneGoesIntoTheActiveOne) {
    SpawnPair();
    const Ref<Object> child = Find("B");
    Probe::On("A.Destroy", [&](Probe& self) {
        // The scene goes first, so the child, set free before its own turn to be destroyed, has no
        // scene of its own to return to.
        self.Owner().GetScene()->Unload();
        child->SetParent(nullptr);
    });
    DestroyImmediate(Find("A"));
    ASSERT_EQ(child->GetScene(), &Scene::Active());
    Step();
}

TEST_F(LifeCycle, EmptyReferenceIsLoggedAgainstItsObjectAndTheFrameGoesOn) {
    SpawnPair();
    const ExpectedErrors errors{"A:Probe, in OnFrame: used an empty reference to engine::Object"};
    // Nothing has set m_other. Using it ends A's hook with an error that names the object, the
    // component and the hook, while B's hook still runs.
    Probe::On("A.Frame", [](Probe& self) { self.m_other->SetActive(false); });
    Step();
    EXPECT_THAT(Probe::Take(), HasSubstr("B.Frame"));
}

TEST_F(LifeCycle, ReferenceStaysEmptyWhenItsSlotIsReused) {
    const Ref<Object> first = Object::Create("First");
    DestroyImmediate(*first);
    const Ref<Object> second = Object::Create("Second");
    EXPECT_FALSE(first);
    // Ids keep growing, so an old reference cannot match a newcomer in the same place.
    EXPECT_GT(second.Id(), first.Id());
}

TEST_F(LifeCycle, PhysicsStepsFollowTheScaledClock) {
    Spawn(R"({ "name": "A", "Probe": {} })");
    const auto stepsIn = [&](int frames) {
        // Clears earlier notes, so that just the steps of these frames are counted.
        Probe::Take();
        Step(frames);
        return std::ranges::count(*Probe::Lines, "A.Physics");
    };
    Time::SetScale(0.3f);
    // A frame of 1/72 s at scale 0.3 is exactly one physics step. Over 2,000 frames, rounding must
    // not add up to a skipped or doubled one.
    Time::SetPhysicsStep(0.3f / 72);
    for (int frame = 0; frame < 2000; ++frame) ASSERT_EQ(stepsIn(1), 1);
    Time::SetScale(0.15f);
    // Half the scale gives half a step a frame, so ten frames give five.
    EXPECT_EQ(stepsIn(10), 5);
    Time::SetScale(0);
    EXPECT_EQ(stepsIn(10), 0);
}

TEST_F(LifeCycle, ScenesLoadOverFramesAndPersistentObjectsOutliveThem) {
    Content::Define("scenes/yard", R"({ "objects": [{ "name": "A", "Probe": {} }, { "name": "B", "Probe": {} }] })");
    const SceneOperation load = LoadSceneAsync("yard");
    Step();
    EXPECT_THAT(load.Progress(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_THAT(Probe::Take(), testing::StartsWith("A.Create B.Create A.Enable B.Enable A.Start B.Start"));
    // Takes B out of the scene, whose unloading then destroys A and does not even disable B.
    Find("B").Persist();
    const SceneOperation unload = UnloadSceneAsync("yard");
    ASSERT_TRUE(StepUntil([&] { return unload.IsDone(); }));
    EXPECT_THAT(Probe::Take(), testing::AllOf(HasSubstr("A.Destroy"), Not(HasSubstr("B.Disable"))));

    const ExpectedErrors errors{"Cannot load the scene \"nowhere\""};
    const SceneOperation missing = LoadSceneAsync("nowhere");
    Step(3);
    // A missing scene makes the operation fail and logs an error, but the frames go on.
    EXPECT_TRUE(missing.task.HasFailed());
}

TEST_F(LifeCycle, ALargeSceneReadsItsFieldsOverSeveralFrames) {
    const auto framesToLoad = [&](std::string_view name, int objects) {
        std::string children;
        for (int i = 0; i < objects; ++i)
            children += fmt::format(R"({}{{ "name": "O{}", "Probe": {{ "m_other": ".." }} }})", i ? "," : "", i);
        Content::Define(fmt::format("scenes/{}", name),
                        fmt::format(R"({{ "objects": [{{ "name": "{}", "children": [{}] }}] }})", name, children));
        const SceneOperation load = LoadSceneAsync(std::string(name));
        int frames = 0;
        // The limit of 100 makes a load that never finishes fail the test instead of hanging it.
        for (; !load.IsDone() && frames < 100; ++frames) Step();
        return frames;
    };
    const int small = framesToLoad("Small", 1);
    // Two frames more than for a single object, so the reading must have been spread out.
    EXPECT_GE(framesToLoad("Large", 4000), small + 2);
    const Object& large = Find("Large");
    ASSERT_EQ(large.Children().size(), 4000U);
    // ".." names the parent. Each reference must be right, including those read in later frames.
    for (const Object* child : large.Children()) ASSERT_EQ(child->GetComponent<Probe>()->m_other, &large);
}

TEST_F(LifeCycle, ScenesLoadingAtOnceShareAFramesReadingAndEachFileBroughtInCountsForMany) {
    // Each child's probe names `other`, when given, as a file of its own.
    const auto defineScene = [](std::string_view name, int objects, bool namesFiles) {
        std::string children;
        for (int i = 0; i < objects; ++i) {
            const std::string other = namesFiles ? fmt::format("@templates/{}{}", name, i) : "..";
            // A separate template for each child, so that every reference brings in a file.
            if (namesFiles) Content::Define(fmt::format("templates/{}{}", name, i), R"({ "Probe": {} })");
            children += fmt::format(R"({}{{ "name": "O{}", "Probe": {{ "m_other": "{}" }} }})", i ? "," : "", i, other);
        }
        Content::Define(fmt::format("scenes/{}", name),
                        fmt::format(R"({{ "objects": [{{ "name": "{}", "children": [{}] }}] }})", name, children));
    };
    // The frames until the last of them is loaded, and the order in which they came up.
    const auto load = [&](std::vector<std::string> names) {
        std::vector<SceneOperation> operations;
        for (const std::string& name : names) operations.push_back(LoadSceneAsync(name));
        std::string order;
        std::vector<bool> isLoaded(names.size());
        int frames = 0;
        for (; !std::ranges::all_of(operations, &SceneOperation::IsDone) && frames < 100; ++frames) {
            Step();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (operations[i].IsDone() && !isLoaded[i]) order += names[i] + " ", isLoaded[i] = true;
        }
        return std::pair{frames, order};
    };
    defineScene("Alone", 1000, false);
    defineScene("First", 1000, false);
    defineScene("Second", 1000, false);
    defineScene("Files", 30, true);
    const int alone = load({"Alone"}).first;

    const auto [together, order] = load({"First", "Second"});
    // With a share for each scene, two would take as long as one; a common share makes them take
    // longer.
    EXPECT_GE(together, alone + 1);
    // The scene asked for first is finished first.
    EXPECT_EQ(order, "First Second ");
    // Just 30 objects, yet slower than 1,000 plain ones, because each file brought in uses up much
    // of the share.
    EXPECT_GE(load({"Files"}).first, alone + 1);
    const Object& files = Find("Files");
    ASSERT_EQ(files.Children().size(), 30U);
    for (const Object* child : files.Children()) ASSERT_TRUE(child->GetComponent<Probe>()->m_other);
}

TEST_F(LifeCycle, ALargeSceneExpandsOverSeveralFramesIntoWhatItIsWhenLoadedAtOnce) {
    std::string stools;
    for (int i = 0; i < 20; ++i)
        stools += fmt::format(R"({}{{ "name": "S{}", "from": "@templates/stool", "position": [{}, 0, 0] }})",
                              i ? "," : "", i, i);
    Content::Define("templates/stool",
                    R"({ "children": [{ "name": "Leg" }, { "name": "Seat", "Probe": { "m_other": "Leg" } }] })");
    Content::Define("templates/room",
                    fmt::format(R"({{ "Probe": {{ "m_other": "S0/Seat" }}, "children": [{}] }})", stools));
    // The last objects name descendants of earlier ones, one of which is not there.
    std::string rooms;
    // The last comma stays, as the three overriding objects follow it in the list.
    for (int i = 0; i < 60; ++i) rooms += fmt::format(R"({{ "name": "R{}", "from": "@templates/room" }},)", i);
    const std::string hall = fmt::format(
        R"({{ "objects": [{} {{ "name": "R0/S3", "active": false }}, {{ "name": "R7/S1/Leg", "Probe": {{}} }},
            {{ "name": "R9/Chair", "active": false }}] }})",
        rooms);
    Content::Define("scenes/small", R"({ "objects": [{ "name": "Alone" }] })");
    // The same text under two names: one is loaded over frames, the other at once.
    Content::Define("scenes/steps", hall);
    Content::Define("scenes/once", hall);
    const auto framesToLoad = [&](std::string name) {
        const SceneOperation load = LoadSceneAsync(std::move(name));
        int frames = 0;
        for (; !load.IsDone() && frames < 100; ++frames) Step();
        return frames;
    };
    const auto describe = [](const Scene& scene) {
        std::string text;
        const std::function<void(const Object&)> add = [&](const Object& object) {
            const Ref<Probe> probe = object.GetComponent<Probe>();
            // Writes the name, "-" if inactive, ":" and the path of m_other if there is a probe,
            // then the children in brackets. A stool reads "S0(Leg()Seat:R0/S0/Leg())".
            text += fmt::format("{}{}{}(", object.Name(), object.IsActiveSelf() ? "" : "-",
                                probe ? ":" + (probe->m_other ? probe->m_other->Path() : "") : "");
            for (const Object* child : object.Children()) add(*child);
            text += ")";
        };
        for (const Object* root : scene.Roots()) add(*root);
        return text;
    };

    const ExpectedErrors errors{"scenes/steps.json: R9/Chair: there is no descendant \"Chair\"",
                                "scenes/once.json: R9/Chair: there is no descendant \"Chair\""};
    const int small = framesToLoad("small");
    // 3,660 objects, of which a frame expands about 1,500.
    EXPECT_GE(framesToLoad("steps"), small + 2);
    ASSERT_TRUE(LoadScene("once"));
    const std::string steps = describe(*Scene::Find("steps"));
    // Compared whole, without printing some 60 kB on a failure.
    EXPECT_TRUE(steps == describe(*Scene::Find("once")));
    EXPECT_TRUE(steps.starts_with("R0:R0/S0/Seat(S0(Leg()Seat:R0/S0/Leg())S1(Leg()Seat:R0/S1/Leg())S2("));
    EXPECT_TRUE(steps.ends_with("S19(Leg()Seat:R59/S19/Leg()))"));
    // Each object writes one opening bracket. A room is itself and 20 stools of three objects, 61
    // in all, and 60 * 61 = 3,660.
    EXPECT_EQ(std::ranges::count(steps, '('), 3660);
    EXPECT_NE(
        steps.find("R0:R0/S0/Seat(S0(Leg()Seat:R0/S0/Leg())S1(Leg()Seat:R0/S1/Leg())S2(Leg()Seat:R0/S2/Leg())S3-("),
        std::string::npos);
    // The probe added to this leg refers to nothing, hence the bare colon.
    EXPECT_NE(steps.find("R7:R7/S0/Seat(S0(Leg()Seat:R7/S0/Leg())S1(Leg:()Seat:"), std::string::npos);
    // One line for each of the two loads; the missing chair stops neither.
    EXPECT_EQ(errors.Lines().size(), 2U);
}

TEST_F(LifeCycle, NextRunStartsAfresh) {
    // Static, so the variables themselves outlive the run and the new run has to put their values
    // back.
    static PerRun<int> counter{7};
    static PerRun<Ref<Object>> instance;
    SpawnPair();
    bool wasDestroyed = false;
    Probe::On("B.Destroy", [&](Probe&) { wasDestroyed = true; });
    ++*counter;
    instance = Find("A");
    Step(5);
    // Starting again ends the earlier run, which destroys its objects with their hooks.
    StartRuntime();
    EXPECT_TRUE(wasDestroyed);
    EXPECT_EQ(*counter, 7);
    EXPECT_FALSE(instance);
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(LifeCycle, PauseIsToldOnceForEachChangeAndQuitAsTheRunEnds) {
    Spawn(R"({ "name": "A", "Probe": {}, "children": [{ "name": "B", "active": false, "Probe": {} }] })");
    Probe::Take();
    Runtime::SetPaused(true);
    // A repeat of the same state is not passed on, and B, being inactive, is not told at all.
    Runtime::SetPaused(true);
    Runtime::SetPaused(false);
    EXPECT_EQ(Probe::Take(), "A.Paused A.Resumed");
    bool toldOfTheEnd = false;
    Probe::On("A.Quit", [&](Probe&) { toldOfTheEnd = Runtime::IsEnding(); });
    EndRuntime();
    EXPECT_TRUE(toldOfTheEnd);
}

TEST_F(LifeCycle, SearchesAndMessagesSkipInactiveBranches) {
    Object& root = Spawn(R"({ "name": "R", "children": [
        { "name": "Off", "active": false, "children": [{ "name": "A", "Probe": {} }] },
        { "name": "B", "EarlyProbe": {}, "children": [{ "name": "Leaf" }] }] })");
    // A comes first in the tree but sits in an inactive branch. B's EarlyProbe is found in its
    // place, since a search for Probe accepts derived types.
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->Owner().Name(), "B");
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(Inactive::Include).size(), 2);
    EXPECT_EQ(Find("Leaf").GetComponentInParent<Probe>(), FindComponent<EarlyProbe>());
    Probe::Take();
    // Calls the operation by its described name, with the text as its argument, on the active
    // branch alone.
    root.Broadcast("Note", std::array{Value("Hello")});
    EXPECT_EQ(Probe::Take(), "B.Hello");
}

}  // namespace
}  // namespace engine
