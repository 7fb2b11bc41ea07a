#include "engine/physics/physics_scene.h"

#include "engine/content/project.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/collision_mesh.h"
#include "engine/render/assets/mesh.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

/// A change of the time scale upsets a frame or two, which is no reason to start lagging a step behind.
constexpr int kUnevenFramesToInterpolate = 3;
constexpr float kEvenFrameTolerance = 1e-3f;

constexpr std::array kTriggerHooks{Hook::TriggerEnter, Hook::TriggerStay, Hook::TriggerExit};
constexpr std::array kTriggerCalls{&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
constexpr std::array kCollisionHooks{Hook::CollisionEnter, Hook::CollisionStay, Hook::CollisionExit};
constexpr std::array kCollisionCalls{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                     &Component::OnCollisionExit};

PerRun<PhysicsScene> s_scene;

bool HearsStay(const sim::Fixture& fixture) {
    const uint32_t hooks = fixture.owner->Owner().Hooks() | (fixture.body ? fixture.body->owner->Owner().Hooks() : 0);
    return (hooks & (Hook::TriggerStay | Hook::CollisionStay)) != 0;
}

Collision CollisionSeenBy(const sim::ContactEvent& event, size_t side) {
    const float sign = side == 0 ? 1 : -1;
    Collider* other = event.colliders[1 - side];
    Collision collision{other, other->AttachedRigidbody(), event.colliders[side], event.relativeVelocity * sign};
    for (const ContactPoint& contact : event.contacts) collision.contacts.Add({contact.point, contact.normal * sign});
    return collision;
}

}  // namespace

PhysicsScene::PhysicsScene() : m_world(ProjectSettings::Get().collisions, HearsStay) {
    Runtime::AddSystem(Stage::DeliverResults, [this] { UndoInterpolation(); });
    Runtime::AddSystem(Stage::Simulate, [this] {
        m_unsimulatedTime -= Time::PhysicsStep();
        if (stepsAutomatically) Step(Time::PhysicsStep());
    });
    Runtime::AddSystem(Stage::AfterPhysics, [this] { Interpolate(); });
}

PhysicsScene& PhysicsScene::Get() { return *s_scene; }

void PhysicsScene::Queue(Collider& collider) { m_changedColliders.emplace_back(collider); }
void PhysicsScene::Queue(Rigidbody& body) { m_changedBodies.emplace_back(body); }

void PhysicsScene::Synchronise() {
    // A body that puts its object back queues what lies below it.
    for (size_t i = 0; i < m_changedBodies.size(); ++i) {
        if (Rigidbody* body = m_changedBodies[i].Get()) body->Synchronise(*this);
    }
    m_changedBodies.clear();
    for (const Ref<Collider>& collider : m_changedColliders) {
        if (collider) collider->Synchronise(*this);
    }
    m_changedColliders.clear();
}

template <class Show>
void PhysicsScene::ShowAwakeBodies(const Show& show) {
    m_isShowingBodies = true;
    for (sim::Body* body : m_world.AwakeBodies()) show(*body->owner, *body);
    Synchronise();
    m_isShowingBodies = false;
}

void PhysicsScene::Step(float seconds) {
    if (m_isReporting) throw std::logic_error("The physics cannot be stepped from within a contact hook");
    if (!(seconds > 0)) return;
    Synchronise();
    m_world.Step(seconds);
    ShowAwakeBodies([](Rigidbody& owner, const sim::Body& body) { owner.Show(body.pose); });

    m_isReporting = true;
    for (const sim::ContactEvent& event : m_world.Events()) {
        // An earlier hook may have switched one off. Its memory lasts until the end of the frame.
        if (!event.colliders[0]->m_isSimulated || !event.colliders[1]->m_isSimulated) continue;
        Deliver(event, 0);
        Deliver(event, 1);
    }
    m_isReporting = false;
}

void PhysicsScene::Interpolate() {
    const float step = Time::PhysicsStep();
    m_unsimulatedTime = Clamp(m_unsimulatedTime + Time::Delta(), 0.f, step);
    if (Time::Delta() > 0) {
        const bool even = std::abs(Time::Delta() - step) <= step * kEvenFrameTolerance;
        m_unevenFrames = even ? 0 : std::min(m_unevenFrames + 1, kUnevenFramesToInterpolate);
    }
    m_isInterpolated = m_unevenFrames == kUnevenFramesToInterpolate && stepsAutomatically && step > 0;
    if (!m_isInterpolated) return;
    Synchronise();
    ShowAwakeBodies([share = m_unsimulatedTime / step](Rigidbody& owner, const sim::Body& body) {
        if (!owner.Interpolates()) return;
        owner.Show({Lerp(body.previousPose.position, body.pose.position, share),
                    Lerp(body.previousPose.rotation, body.pose.rotation, share)});
    });
}

void PhysicsScene::UndoInterpolation() {
    if (!std::exchange(m_isInterpolated, false)) return;
    Synchronise();
    ShowAwakeBodies([](Rigidbody& owner, const sim::Body& body) {
        if (owner.Interpolates()) owner.Show(body.pose);
    });
}

void PhysicsScene::Deliver(const sim::ContactEvent& event, size_t side) {
    const Collider& own = *event.colliders[side];
    Collider& other = *event.colliders[1 - side];
    const auto phase = static_cast<size_t>(event.phase);
    const uint32_t hook = (event.isTrigger ? kTriggerHooks : kCollisionHooks)[phase];
    m_receivers.clear();
    AddReceivers(own.Owner(), hook);
    const sim::Body* body = own.Fixture().body;
    if (body && &body->owner->Owner() != &own.Owner()) AddReceivers(body->owner->Owner(), hook);

    for (const Ref<Component>& receiver : m_receivers) {
        if (!receiver || !receiver->Owner().IsActive() || !own.IsAlive() || !other.IsAlive()) continue;
        Component& component = *receiver;
        Guarded(&component, "a contact hook", [&] {
            event.isTrigger ? (component.*kTriggerCalls[phase])(other)
                            : (component.*kCollisionCalls[phase])(CollisionSeenBy(event, side));
        });
    }
}

void PhysicsScene::AddReceivers(const Object& object, uint32_t hook) {
    if ((object.Hooks() & hook) == 0) return;
    for (Component* component : object.Components()) {
        if (component->IsCreated() && (component->GetType().Hooks() & hook) != 0) m_receivers.emplace_back(component);
    }
}

std::shared_ptr<sim::CollisionMesh> PhysicsScene::Prepare(const Mesh& mesh) {
    PreparedMesh& entry = m_meshes[mesh.Id()];
    std::shared_ptr<sim::CollisionMesh> prepared = entry.mesh.lock();
    if (!prepared || entry.version != mesh.Version()) {
        prepared = std::make_shared<sim::CollisionMesh>(mesh.Data());
        entry = {.mesh = prepared, .kept = mesh.Path().empty() ? nullptr : prepared, .version = mesh.Version()};
    }
    return prepared;
}

RaycastHit MakeHit(const sim::Fixture& fixture, const sim::ShapeHit& hit) {
    return {fixture.owner,   fixture.body ? fixture.body->owner : nullptr, hit.point, hit.normal, hit.distance,
            hit.textureCoord};
}

}  // namespace engine
