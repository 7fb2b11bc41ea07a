/*
 * Keeps a collider's fixture, its counterpart in the simulation, in line with the object and its
 * fields. A change only queues the collider; the scene later calls back to rebuild layer, surface,
 * shape and pose in one go. Queries first let the scene catch up, so they see changes made just
 * before them. The fixture is made on first use and owned here, and it outlasts being switched
 * off.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_material.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/shape_queries.h"

namespace engine {
namespace {

// Relative to the length of the scale: at a scale of (2, 2, 2), changes below about 0.000035 are
// ignored.
constexpr float kScaleNoise = 1e-5f;

/// Corners are numbered by bits: 1 for +X, 2 for +Y and 4 for +Z.
constexpr std::array kBoxTriangles{0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                                   2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};

}  // namespace

DESCRIBE_TYPE(Collider) {
    FIELD(m_isTrigger);
    FIELD(m_material);
    FIELD(m_center);
    OPERATION(SetTrigger);
}

Collider::Collider() = default;
Collider::~Collider() = default;

Ref<Rigidbody> Collider::AttachedRigidbody() const { return FindBody(); }

Bounds Collider::WorldBounds() const { return CurrentFixture().shape.WorldBounds(); }

Vec3 Collider::ClosestPoint(Vec3 point) const { return sim::ClosestPoint(CurrentFixture().shape, point); }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    const Vec3 direction = Normalized(ray.direction);
    // A direction of no length cannot be normalized, and such a ray hits nothing.
    if (direction == kZero) return {};
    const sim::Fixture& fixture = CurrentFixture();
    const std::optional<sim::ShapeHit> hit = sim::Raycast(fixture.shape, {ray.origin, direction}, maxDistance);
    return hit ? std::optional(MakeHit(fixture, *hit)) : std::nullopt;
}

void Collider::AppendTriangles(std::vector<Vec3>& corners) const {
    const sim::Shape& shape = CurrentFixture().shape;
    for (const int corner : kBoxTriangles) {
        // Corner 5 is 1 + 4, so its signs are (1, -1, 1). The extents are taken about the shape's
        // own centre, and the placement then moves the corner into the world.
        const Vec3 signs(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        corners.push_back(sim::FromBullet(shape.Placement() * sim::ToBullet(shape.LocalBounds().extents * signs)));
    }
}

void Collider::OnEnable() {
    m_isSimulated = true;
    Invalidate();
}

void Collider::OnDisable() {
    m_isSimulated = false;
    // The collider may still be queued at this point; `Synchronise` then drops it, as
    // `m_isSimulated` is false.
    if (m_fixture) PhysicsScene::Get().Simulation().Remove(*m_fixture);
}

void Collider::OnPoseChanged() {
    const sim::Body* body = m_fixture ? m_fixture->body : nullptr;
    // On a body, the fixture's pose is relative to that body, so it stays right while the body's
    // owner has `m_isShowing` set. Without a body the pose is the world's, and every move has to
    // be passed on.
    if (!body || !body->owner->m_isShowing) Invalidate();
}

void Collider::Invalidate() {
    // Queues at most once until `Synchronise` clears the flag. While switched off the flag is left
    // alone, so `OnEnable` can still queue it.
    if (m_isSimulated && !std::exchange(m_isQueued, true)) PhysicsScene::Get().Queue(*this);
}

void Collider::Synchronise(PhysicsScene& scene) {
    m_isQueued = false;
    if (!m_isSimulated) return;
    const Object& object = Owner();
    sim::Fixture& fixture = Fixture();
    // Compares with the fixture's old values, so this has to come before they are overwritten.
    if (fixture.layer != object.Layer() || fixture.isTrigger != m_isTrigger) scene.Simulation().Refilter(fixture);
    fixture.layer = object.Layer();
    fixture.isTrigger = m_isTrigger;
    fixture.surface = m_material ? m_material->Surface() : SurfaceProperties();

    const Vec3 scale = object.WorldScale();
    // Keeping the old scale for tiny differences gives the simulation exactly the same shape
    // dimensions as before.
    if (Distance(scale, m_scale) > kScaleNoise * Length(scale)) m_scale = scale;
    sim::Pose pose{object.TransformPoint(m_center), object.Rotation()};
    Rigidbody* body = FindBody();
    if (body && !body->m_isSimulated) body = nullptr;  // It is about to be enabled, and will ask again.
    // Into the body's frame: with a body at x = 10 and a collider at x = 12, both unturned, the
    // pose is x = 2.
    if (body) pose = sim::Pose{body->Owner().Position(), body->Owner().Rotation()}.Inverted() * pose;
    scene.Simulation().Update(fixture, body ? &body->Body() : nullptr, DescribeShape(m_scale), pose);
}

sim::Fixture& Collider::Fixture() const {
    // Const queries may be the first to need the fixture, hence the cast.
    if (!m_fixture) m_fixture = std::make_unique<sim::Fixture>(const_cast<Collider*>(this));
    return *m_fixture;
}

const sim::Fixture& Collider::CurrentFixture() const {
    PhysicsScene::Get().Synchronise();
    sim::Fixture& fixture = Fixture();
    // A collider that is switched off has no up-to-date fixture, so shape and pose are taken from
    // the object on the spot, in world space.
    if (!fixture.IsInWorld()) {
        fixture.shape.Describe(DescribeShape(Owner().WorldScale()));
        fixture.shape.Place({Owner().TransformPoint(m_center), Owner().Rotation()});
    }
    return fixture;
}

Rigidbody* Collider::FindBody() const {
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        for (Component* component : object->Components()) {
            Rigidbody* body = Cast<Rigidbody>(component);
            // A disabled body is passed over and the search goes on upwards, so the collider may
            // belong to a body further up.
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

}  // namespace engine
