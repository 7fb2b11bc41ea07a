/*
 * Shakes the physics scene with random changes and, after each step, compares what queries find
 * with where the objects are. Each frame makes one change and steps; trigger hooks make further
 * changes in the middle of that step, through the same function and the same list of things. The
 * list holds weak references, so things destroyed on the way show up as null.
 */
#include <random>

#include "physics_test.h"

namespace engine {
namespace {

/// Makes every kind of change in random order, from contact hooks too.
class ChurnTest : public PhysicsTest {
protected:
    size_t Pick(size_t count) { return m_random() % count; }
    Vec3 Somewhere() { return Vec3(Pick(300), Pick(200), Pick(300)) / 100.f; }

    void SpawnThing() {
        const char* shapes[] = {R"("SphereCollider": {})", R"("BoxCollider": {})", R"("CapsuleCollider": {})",
                                R"("MeshCollider": { "m_mesh": { "type": "BasicMesh", "m_shape": "Cube" } })"};
        Object& thing = Spawn(fmt::format(R"({{ "scale": 0.5, "ContactLog": {{}}, {} }})", shapes[Pick(4)]));
        thing.SetPosition(Somewhere());
        thing.GetComponent<ContactLog>()->onTriggerEnter = [this] { ChangeSomething(); };
        things.emplace_back(thing);
    }

    void ChangeSomething() {
        // Destroyed things leave null entries, which must go before one is picked and dereferenced
        // below.
        std::erase(things, nullptr);
        if (things.size() < 30) return SpawnThing();
        Object& thing = *things[Pick(things.size())];
        Object& other = *things[Pick(things.size())];
        Collider& collider = *thing.GetComponent<Collider>();
        switch (Pick(12)) {
            case 0: return DestroyImmediate(thing);
            case 1: return thing.SetActive(!thing.IsActiveSelf());
            // Putting a thing under its own descendant would close a loop, so it loses its parent
            // instead.
            case 2: return thing.SetParent(other.IsWithin(thing) ? nullptr : &other);
            case 3: return thing.SetPose(Somewhere(), FromEuler(Somewhere() * 100.f));
            case 4: return collider.SetTrigger(!collider.IsTrigger());
            case 5: return Physics::IgnoreCollision(collider, *other.GetComponent<Collider>());
            // Six of the twelve numbers land here, so half of the changes concern bodies.
            default: return ChangeBody(thing);
        }
    }

    void ChangeBody(Object& thing) {
        const Ref<Rigidbody> body = thing.GetComponent<Rigidbody>();
        if (!body) return thing.AddComponent<Rigidbody>().SetCollisionDetectionMode(CollisionDetection::Continuous);
        switch (Pick(4)) {
            case 0: return DestroyImmediate(*body);
            case 1: return body->SetKinematic(!body->IsKinematic());
            case 2: return body->MovePosition(Somewhere());
            default: return body->SetVelocity(Somewhere() * 3.f);
        }
    }

    std::vector<Ref<Object>> things;

private:
    // The fixed seed repeats the same numbers on each run, so the frame a failure prints can be
    // reached again.
    std::mt19937 m_random{7};
};

TEST_F(ChurnTest, EveryColliderIsFoundWhereItsObjectIs) {
    SpawnFloor();
    std::array<Ref<Collider>, 64> found;
    for (int frame = 0; frame < 1500; ++frame) {
        ChangeSomething();
        Step();
        for (const Ref<Object>& thing : things) {
            if (!thing) continue;
            const Ref<Collider> collider = thing->GetComponent<Collider>();
            const auto near = Physics::OverlapSphere(thing->Position(), 0.3f, found);
            // An active thing must be found exactly once, as a stale or doubled entry would change
            // the count, and an inactive one not at all. Spawning stops at 30 things, so 64 places
            // are enough.
            ASSERT_EQ(std::ranges::count(near, collider), thing->IsActive() ? 1 : 0) << "frame " << frame;
            ASSERT_THAT(collider->WorldBounds().center, IsNear(thing->Position(), 0.01f)) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine
