/*
 * Answers queries about the physics world and passes its global settings through to the
 * simulation. Rays and sweeps share one collector that sorts hits by distance, while overlaps take
 * what they find in no particular order. Both go through one search, which brings changed
 * colliders up to date and applies the filter before any exact test. Results go into the caller's
 * buffer, and the returned span is the filled front of it, so it is valid only as long as the
 * buffer.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/simulation/shape_queries.h"

namespace engine {
namespace {

sim::World& Simulation() { return PhysicsScene::Get().Simulation(); }

sim::Shape Sphere(Vec3 center, float radius) { return {{.kind = sim::ShapeKind::Sphere, .radius = radius}, {center}}; }

sim::Shape Capsule(Vec3 a, Vec3 b, float radius) {
    // `a` and `b` are the centres of the end caps, not the tips. From (0, 0, 0) to (0, 2, 0) with
    // radius 0.5, the half length is 1, the centre is (0, 1, 0) and the capsule measures 3 from
    // tip to tip.
    return {{.kind = sim::ShapeKind::Capsule, .radius = radius, .halfLength = Distance(a, b) / 2},
            {(a + b) / 2.f, FromToRotation(kUp, b - a)}};
}

template <class Test, class Visit>
void Search(QueryFilter filter, const Test& test, const Visit& visit) {
    // Without this, colliders moved or changed since the last step would be found where they were.
    PhysicsScene::Get().Synchronise();
    Simulation().Search(test, [&](const sim::Fixture& fixture) {
        // Triggers are passed over only if the filter says so; the layer mask applies to them as
        // well.
        const bool passedOver = fixture.isTrigger && filter.triggers == TriggerPolicy::Ignore;
        if (filter.mask.Contains(fixture.layer) && !passedOver) visit(fixture);
    });
}

/// Keeps the nearest hits in order. `cast(shape, reach)` tries one shape.
template <class Cast>
std::span<RaycastHit> Collect(const Bounds& start, Vec3 direction, float reach, QueryFilter filter,
                              std::span<RaycastHit> buffer, const Cast& cast) {
    // The buffer has to have a slot, since `buffer.back()` is read below. A zero direction leads
    // nowhere.
    if (buffer.empty() || direction == kZero) return {};
    size_t count = 0;
    Search(filter, sim::InPathOf(start, direction, reach), [&](const sim::Fixture& fixture) {
        const std::optional<sim::ShapeHit> hit = cast(fixture.shape, reach);
        if (!hit) return;
        // Once the buffer is full the count stays put, and the new hit takes the place of the
        // farthest one.
        count = std::min(count + 1, buffer.size());
        size_t place = count - 1;
        // Shifts farther hits back by one. In a buffer of three holding distances 2 and 6, a hit
        // at 4 moves 6 to the last slot and lands between them. Equal distances do not shift, so
        // the earlier find stays in front while there is room.
        for (; place > 0 && buffer[place - 1].distance > hit->distance; --place) buffer[place] = buffer[place - 1];
        buffer[place] = MakeHit(fixture, *hit);
        // From here on only hits that could still get in matter, so later casts are cut to the
        // farthest distance kept. With two slots holding 3 and 5, a hit at 4 replaces 5 and the
        // reach drops to 4. This is also what makes a buffer of one end up with the nearest hit.
        if (count == buffer.size()) reach = buffer.back().distance;
    });
    return buffer.first(count);
}

std::span<RaycastHit> Sweep(const sim::Shape& swept, Vec3 direction, float maxDistance, QueryFilter filter,
                            std::span<RaycastHit> buffer, const sim::SweepRules& rules) {
    // Callers may pass a direction of any length; `maxDistance` is measured along the unit vector.
    direction = Normalized(direction);
    return Collect(
        swept.WorldBounds(), direction, maxDistance, filter, buffer,
        [&](const sim::Shape& shape, float reach) { return sim::Sweep(swept, direction, reach, shape, rules); });
}

std::optional<RaycastHit> SweepFirst(const sim::Shape& swept, Vec3 direction, float maxDistance, QueryFilter filter) {
    RaycastHit hit;
    // One slot is enough, as the collector keeps the nearest hit. The rules are left at their
    // defaults here, unlike in the calls that list all hits.
    return Sweep(swept, direction, maxDistance, filter, {&hit, 1}, {}).empty() ? std::nullopt : std::optional(hit);
}

std::span<Ref<Collider>> Overlap(const sim::Shape& shape, std::span<Ref<Collider>> buffer, QueryFilter filter) {
    size_t count = 0;
    // The search compares bounding volumes only; the exact test follows for each candidate.
    Search(filter, sim::Meets{sim::VolumeOf(shape.WorldBounds())}, [&](const sim::Fixture& fixture) {
        // A full buffer is checked first, which saves the exact test. Colliders found after that
        // are dropped, and which ones depends on the order of the search, not on distance.
        if (count < buffer.size() && sim::Overlap(shape, fixture.shape)) buffer[count++] = fixture.owner;
    });
    return buffer.first(count);
}

bool OverlapsAnything(const sim::Shape& shape, QueryFilter filter) {
    // One slot will do, since only whether something was found matters.
    Ref<Collider> found;
    return !Overlap(shape, {&found, 1}, filter).empty();
}

}  // namespace

Vec3 Physics::Gravity() { return Simulation().gravity; }
void Physics::SetGravity(Vec3 gravity) { Simulation().gravity = gravity; }

bool Physics::AutoSimulation() { return PhysicsScene::Get().stepsAutomatically; }
void Physics::SetAutoSimulation(bool automatic) { PhysicsScene::Get().stepsAutomatically = automatic; }
void Physics::Step(float seconds) { PhysicsScene::Get().Step(seconds); }

bool Physics::LayersCollide(int a, int b) { return Simulation().LayersCollide(a, b); }
void Physics::SetLayersCollide(int a, int b, bool collide) { Simulation().SetLayersCollide(a, b, collide); }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // `Fixture` creates what is missing, so a pair can be set to ignore each other before either
    // collider has been enabled.
    a.Fixture().SetIgnored(b.Fixture(), ignore);
    // The simulation is told to filter again, so that the new setting also counts for a pair it
    // has already considered.
    Simulation().Refilter(a.Fixture());
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
    RaycastHit hit;
    return RaycastAll(ray, {&hit, 1}, maxDistance, filter).empty() ? std::nullopt : std::optional(hit);
}

std::span<RaycastHit> Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> buffer, float maxDistance,
                                          QueryFilter filter) {
    // Normalized so that hit distances and `maxDistance` are in world units, whatever the length
    // of the ray's direction.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    return Collect({ray.origin}, unit.direction, maxDistance, filter, buffer,
                   [&](const sim::Shape& shape, float reach) { return sim::Raycast(shape, unit, reach); });
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
    return SweepFirst(Sphere(ray.origin, radius), ray.direction, maxDistance, filter);
}

std::span<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> buffer,
                                             float maxDistance, QueryFilter filter) {
    // Sets `hitsAtStart`, which `SphereCast` leaves at its default, so the first entry here need
    // not be the hit that `SphereCast` returns.
    return Sweep(Sphere(ray.origin, radius), ray.direction, maxDistance, filter, buffer, {.hitsAtStart = true});
}

std::optional<RaycastHit> Physics::CapsuleCast(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance,
                                               QueryFilter filter) {
    return SweepFirst(Capsule(a, b, radius), direction, maxDistance, filter);
}

std::span<RaycastHit> Physics::CapsuleCastAll(Vec3 a, Vec3 b, float radius, Vec3 direction,
                                              std::span<RaycastHit> buffer, float maxDistance, QueryFilter filter) {
    return Sweep(Capsule(a, b, radius), direction, maxDistance, filter, buffer, {.hitsAtStart = true});
}

std::span<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> buffer,
                                                QueryFilter filter) {
    return Overlap(Sphere(center, radius), buffer, filter);
}

std::span<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                             std::span<Ref<Collider>> buffer, QueryFilter filter) {
    // Takes half extents, unlike `BoxCollider::Size`: a cube of side 1 is (0.5, 0.5, 0.5).
    return Overlap({{.kind = sim::ShapeKind::Box, .halfExtents = halfExtents}, {center, rotation}}, buffer, filter);
}

std::span<Ref<Collider>> Physics::OverlapCapsule(Vec3 a, Vec3 b, float radius, std::span<Ref<Collider>> buffer,
                                                 QueryFilter filter) {
    return Overlap(Capsule(a, b, radius), buffer, filter);
}

bool Physics::CheckSphere(Vec3 center, float radius, QueryFilter filter) {
    // Triggers count as well, unless the filter ignores them.
    return OverlapsAnything(Sphere(center, radius), filter);
}

bool Physics::CheckCapsule(Vec3 a, Vec3 b, float radius, QueryFilter filter) {
    return OverlapsAnything(Capsule(a, b, radius), filter);
}

}  // namespace engine
