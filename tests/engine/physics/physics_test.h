#pragma once

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/scene_test.h"

namespace engine {

MATCHER_P2(IsNear, expected, tolerance, fmt::format("is within {} of {}", tolerance, expected)) {
    *result_listener << fmt::format("which is {}", arg);
    return Distance(arg, expected) <= tolerance;
}

/// Writes down the contacts that it is told of.
class ContactLog : public Component {
    DECLARE_TYPE(ContactLog, Component);

public:
    /// The enters and exits since the last call, as "+Other -Other"; those of solid contacts in brackets.
    std::string Take();

    int stays = 0;
    Collision lastImpact;
    std::function<void()> onTriggerEnter;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { m_lines.push_back("-" + other.Owner().Name()); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& collision) override;

    std::vector<std::string> m_lines;
};

class PhysicsTest : public SceneTest {
protected:
    /// Its top is at height 0.
    Object& SpawnFloor() {
        return Spawn(R"({ "name": "Floor", "position": [0, -0.5, 0], "BoxCollider": { "m_size": [40, 1, 40] } })");
    }

    /// A dynamic sphere of radius 0.1 with a `ContactLog`.
    Rigidbody& SpawnBall(Vec3 position) {
        Object& ball =
            Spawn(R"({ "name": "Ball", "SphereCollider": { "m_radius": 0.1 }, "Rigidbody": {}, "ContactLog": {} })");
        ball.SetPosition(position);
        return *ball.GetComponent<Rigidbody>();
    }
};

}  // namespace engine
