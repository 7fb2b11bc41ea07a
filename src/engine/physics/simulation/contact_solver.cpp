/*
 * Runs Bullet's narrow phase and impulse solver directly on pairs of fixtures, without a Bullet
 * world. `Collide` comes first: it refreshes a pair's contact points and notes how fast the two
 * approach. `Solve` then takes pairs that have a manifold, sets friction and bounce on their
 * points, and passes motion to Bullet and back through the bodies. Each pair keeps its algorithm,
 * and with it the manifold, from one call to the next until `Forget` gives both back to the
 * dispatcher.
 */
#include "engine/physics/simulation/contact_solver.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/fixture.h"

namespace engine::sim {
namespace {

// Bullet allocates from the heap once a pool is full, so this is no limit on the number of pairs.
constexpr int kPooledPairs = 1024;
constexpr float kRestingDepth = 0.0005f;
constexpr float kLeastBounceSpeed = 1;
// Touching begins at a smaller gap than it ends, so a pair hovering between the two doesn't
// flicker: at 5 mm, it stays as it was.
constexpr float kTouchBegins = 0.001f;
constexpr float kTouchEnds = 0.01f;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

float Combine(float a, float b, SurfaceCombine rule) {
    switch (rule) {
        case SurfaceCombine::Average: return (a + b) / 2;
        case SurfaceCombine::Minimum: return std::min(a, b);
        case SurfaceCombine::Multiply: return a * b;
        case SurfaceCombine::Maximum: return std::max(a, b);
    }
    return a;
}

// The velocity of the body as a whole; what its spin adds at the contact is left out.
Vec3 VelocityOf(const Fixture& fixture) { return fixture.body ? fixture.body->velocity : kZero; }

/// Turns the manifold's normals, which point at its own first object, towards the pair's first fixture.
float NormalSign(const Pair& pair) { return pair.manifold->getBody0() == &pair.fixtures[0]->SolverObject() ? 1 : -1; }

/// A manifold remembers its points on the surfaces, where a rolling shape carries them away from the true contact.
/// Left there, they would drive it on.
void UnrollPoints(btPersistentManifold& manifold, Fixture& fixture) {
    const ShapeDescription& round = fixture.shape.Description();
    if (round.kind != ShapeKind::Sphere && round.kind != ShapeKind::Capsule) return;
    const bool isFirst = manifold.getBody0() == &fixture.SolverObject();
    const btVector3 centre = fixture.shape.Placement().getOrigin();
    const btVector3 axis = fixture.shape.Placement().getBasis().getColumn(round.axis);
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        btVector3& onRound = isFirst ? point.m_positionWorldOnA : point.m_positionWorldOnB;
        btVector3& onOther = isFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA;
        const btVector3 inwards = isFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        // The nearest point on the capsule's core segment, from which the surface lies one radius
        // away against `inwards`.
        const float along = Clamp(axis.dot(onRound - centre), -round.halfLength, round.halfLength);
        onRound = centre + axis * along - inwards * round.radius;
        // Negative when they overlap: a sphere of radius 0.5 with its centre 0.49 above a floor
        // gives -0.01.
        point.setDistance(inwards.dot(onRound - onOther));
        onOther = onRound - inwards * point.getDistance();
    }
}

void ApplySurfaces(Pair& pair, float step) {
    const SurfaceProperties& a = pair.fixtures[0]->surface;
    const SurfaceProperties& b = pair.fixtures[1]->surface;
    // When the two surfaces name different rules, the one with the higher enum value wins.
    const float friction = Combine(a.friction, b.friction, std::max(a.frictionCombine, b.frictionCombine));
    const float bounciness = Combine(a.bounciness, b.bounciness, std::max(a.bounceCombine, b.bounceCombine));
    for (int i = 0; i < pair.manifold->getNumContacts(); ++i) {
        btManifoldPoint& point = pair.manifold->getContactPoint(i);
        const float approach = Dot(pair.relativeVelocity, FromBullet(point.m_normalWorldOnB)) * NormalSign(pair);
        // A bounce waits for the step that would close the gap: at 3 m/s and 0.02 s, a gap of 0.05
        // m bounces and one of 0.07 m doesn't yet.
        const bool bounces = bounciness > 0 && approach > kLeastBounceSpeed && approach * step > point.getDistance();
        point.m_combinedFriction = friction;
        point.m_combinedRestitution = bounces ? bounciness : 0;
        // The solver would take what is left of the gap out of the bounce.
        if (bounces) point.setDistance(std::min(point.getDistance(), -kRestingDepth));
    }
}

}  // namespace

ContactSolver::ContactSolver() : m_configuration(PoolSizes()) {
    m_dispatcher.setDispatcherFlags(0);  // One breaking threshold for all: the objects here have no shapes to ask.
    // Registered with the sphere first only, so the order of the two shapes matters to the lookup.
    m_dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &m_sphereBox);
    m_settings.m_linearSlop = kRestingDepth;
    // Lets the solver stop iterating early once its corrections have become this small.
    m_settings.m_leastSquaresResidualThreshold = 1e-7f;
    // Overlaps are undone by moving, never by a velocity that would throw the bodies apart.
    m_settings.m_splitImpulsePenetrationThreshold = 0;
    // Undoing an overlap thus shifts a body without turning it, and `TakeSolution` need only read
    // the position.
    m_settings.m_splitImpulseTurnErp = 0;
}

void ContactSolver::Collide(Pair& pair) {
    auto [a, b] = pair.fixtures;
    // Bullet chooses an algorithm by the order of the two shapes. Sorting a local copy leaves
    // `pair.fixtures` as it was, which is why `NormalSign` has to compare objects.
    if (b->shape.Kind() < a->shape.Kind()) std::swap(a, b);
    for (Fixture* fixture : pair.fixtures) {
        // Bullet stores contact points relative to the collision object, not to the shape's
        // placement, so the body's transform must be current before any are added or refreshed.
        if (fixture->body) fixture->body->CopyPose();
    }
    const btCollisionObjectWrapper first(nullptr, a->shape.Bullet(), &a->SolverObject(), a->shape.Placement(), -1, -1);
    const btCollisionObjectWrapper second(nullptr, b->shape.Bullet(), &b->SolverObject(), b->shape.Placement(), -1, -1);
    // Made once and kept, since its manifold carries points and their impulses over to the next
    // step.
    if (!pair.algorithm) {
        pair.algorithm = m_dispatcher.findAlgorithm(&first, &second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    btManifoldResult result(&first, &second);
    pair.algorithm->processCollision(&first, &second, btDispatcherInfo(), &result);

    // `getAllContactManifolds` appends, so the last pair's result has to go first.
    m_found.resizeNoInitialize(0);
    pair.algorithm->getAllContactManifolds(m_found);
    pair.manifold = m_found.size() > 0 && m_found[0]->getNumContacts() > 0 ? m_found[0] : nullptr;
    if (pair.manifold && pair.manifold->getNumContacts() > 1) {
        for (Fixture* fixture : pair.fixtures) UnrollPoints(*pair.manifold, *fixture);
    }
    // Noted before `Solve` changes any velocity, so a bounce depends on the speed at impact.
    pair.relativeVelocity = VelocityOf(*pair.fixtures[1]) - VelocityOf(*pair.fixtures[0]);
}

void ContactSolver::Forget(Pair& pair) {
    if (!pair.algorithm) return;
    // The dispatcher owns the memory, so the destructor is called by hand. It also releases the
    // manifold, hence the cleared pointer.
    pair.algorithm->~btCollisionAlgorithm();
    m_dispatcher.freeCollisionAlgorithm(pair.algorithm);
    pair.algorithm = nullptr;
    pair.manifold = nullptr;
}

void ContactSolver::Solve(std::span<Pair* const> pairs, float step, uint64_t stepNumber) {
    if (pairs.empty()) return;
    m_manifolds.clear();
    m_bodies.clear();
    for (Pair* pair : pairs) {
        ApplySurfaces(*pair, step);
        m_manifolds.push_back(pair->manifold);
        for (Fixture* fixture : pair->fixtures) {
            Body* body = fixture->body;
            // Copies a body once, however many pairs share it. Step numbers must start above zero,
            // the value in a new body, and differ between steps.
            if (!body || std::exchange(body->solvedInStep, stepNumber) == stepNumber) continue;
            body->CopyMotion();
            // The solver tells kinematic bodies apart by this number.
            body->Solved().setWorldArrayIndex(static_cast<int>(m_bodies.size()));
            m_bodies.push_back(body);
        }
    }
    m_settings.m_timeStep = step;
    m_solver.solveGroup(nullptr, 0, m_manifolds.data(), static_cast<int>(m_manifolds.size()), nullptr, 0, m_settings,
                        nullptr, &m_dispatcher);
    // Kinematic bodies push others but keep their own velocities.
    for (Body* body : m_bodies) {
        if (body->IsDynamic()) body->TakeSolution();
    }
}

ContactPoints ContactSolver::TouchingPoints(const Pair& pair) {
    ContactPoints touching;
    if (!pair.manifold) return touching;
    const int count = pair.manifold->getNumContacts();
    const btManifoldPoint* points = &pair.manifold->getContactPoint(0);
    const auto deepest = std::ranges::min_element(points, points + count, {}, &btManifoldPoint::m_distance1) - points;
    const float reach = pair.isTouching ? kTouchEnds : kTouchBegins;
    for (int i = 0; i < count; ++i) {
        // Starts at the deepest point and wraps round: with four points and the deepest at 2, the
        // order is 2, 3, 0, 1.
        const btManifoldPoint& point = points[(deepest + i) % count];
        // A point that pushed counts even if its gap is beyond reach.
        if (point.getDistance() > reach && point.getAppliedImpulse() <= 0) continue;
        touching.Add({FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB) * NormalSign(pair)});
    }
    return touching;
}

}  // namespace engine::sim
