/*
 * Answers raycasts, sweeps, overlap tests and closest point queries on placed shapes, without a
 * Bullet world. All but most of the raycasts split the target into convex pieces, the whole shape
 * or single triangles, and measure the gap between two pieces at a time. A sweep repeats that
 * measurement while it moves the shape forward by the gap. Rays meet spheres and boxes by direct
 * formulas and meshes through Bullet's tree, while capsules and hulls are swept with a sphere of
 * radius zero. Directions must have unit length, since distances are read off dot products.
 * Nothing is kept between calls.
 */
#include "engine/physics/simulation/shape_queries.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/simulation/collision_mesh.h"

namespace engine::sim {
namespace {

constexpr float kTouchDistance = 1e-4f;
// A graze along a curved surface closes slowly. When the advances run out, the place reached so
// far is reported as the hit.
constexpr int kMaxAdvances = 32;

/// A convex shape, or one triangle of a mesh.
struct Piece {
    // For a triangle this refers to a local of the callback below, so a piece must not outlive the
    // visit.
    const btConvexShape& shape;
    btTransform placement;
    int triangle = -1;
};

/// How two pieces lie: `normal` points from the second, on which `point` lies, to the first.
struct Gap {
    float distance = 0;
    btVector3 normal;
    btVector3 point;
};

Piece WholeOf(const Shape& shape) { return {shape.Convex(), shape.Placement()}; }

/// Calls `visit` with each piece of the shape that may reach into `region`.
template <class Visit>
void ForEachPiece(const Shape& shape, const Bounds& region, Visit visit) {
    if (shape.IsConvex()) return visit(WholeOf(shape));
    if (shape.Kind() == ShapeKind::None) return;

    struct Callback : btTriangleCallback {
        Callback(const Shape& shape, Visit& visit) : shape(shape), visit(visit) {}
        void processTriangle(btVector3* corners, int, int index) override {
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            // Bullet's default margin would give the flat triangle a thickness.
            triangle.setMargin(0);
            visit(Piece{triangle, shape.Placement(), index});
        }
        const Shape& shape;
        Visit& visit;
    } callback(shape, visit);
    btVector3 min;
    btVector3 max;
    // Triangles are looked up in the shape's own frame. The turned region gets a new box around
    // it, which may visit triangles that it misses but skips none that it touches.
    btTransformAabb(ToBullet(region.extents), 0,
                    shape.Placement().inverseTimes(btTransform(btMatrix3x3::getIdentity(), ToBullet(region.center))),
                    min, max);
    static_cast<const btConcaveShape*>(shape.Bullet())->processAllTriangles(&callback, min, max);
}

/// A sphere is a point and a capsule a segment, with a skin round it. This is the nearest point of that core.
btVector3 NearestOnCore(const Piece& piece, const btVector3& point) {
    btVector3 nearest(0, 0, 0);
    // Here the core is the whole box, margin included. With half extents of 1, the local point (3,
    // 0.5, 0) is clamped to (1, 0.5, 0). A point inside comes back as it is, which makes the
    // distance 0 and tells Measure that the cores meet.
    if (piece.shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(piece.shape).getHalfExtentsWithMargin();
        const btVector3 local = piece.placement.invXform(point);
        nearest = local;
        nearest.setMin(half);
        nearest.setMax(-half);
        if (nearest == local) return point;
    } else if (piece.shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(piece.shape);
        const int axis = capsule.getUpAxis();
        nearest[axis] = Clamp(piece.placement.invXform(point)[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    }
    return piece.placement * nearest;
}

bool IsPrimitive(const btConvexShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// Nothing when the two are so deep in each other that their cores meet.
std::optional<Gap> Measure(const Piece& a, const Piece& b) {
    btVector3 onA = a.placement.getOrigin();
    btVector3 onB;
    // For a sphere or a capsule, Bullet's margin is the radius.
    float skinB = b.shape.getMargin();
    if (a.shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE && IsPrimitive(b.shape)) {
        onB = NearestOnCore(b, onA);
        if (b.shape.getShapeType() == BOX_SHAPE_PROXYTYPE) skinB = 0;
    } else {
        btGjkEpaSolver2::sResults result;
        // Works on the shapes without their margins and fails when those overlap. The margins are
        // taken off the distance below.
        if (!btGjkEpaSolver2::Distance(&a.shape, a.placement, &b.shape, b.placement, {1, 0, 0}, result)) return {};
        onA = result.witnesses[0];
        onB = result.witnesses[1];
    }
    const float distance = onA.distance(onB);
    // Points this close give no usable direction for the normal.
    if (distance < kTinyLength) return {};
    const btVector3 normal = (onA - onB) / distance;
    // Two spheres of radius 0.2 and 0.5 with centres 1 apart have a gap of 0.3. Below zero only
    // the skins overlap, and the normal still holds.
    return Gap{distance - a.shape.getMargin() - skinB, normal, onB + normal * skinB};
}

bool Touch(const Piece& a, const Piece& b) {
    // A sphere goes first, where Measure has its direct formula. The swap turns the normal round,
    // but only the distance is read here.
    const std::optional<Gap> gap = b.shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? Measure(b, a) : Measure(a, b);
    return !gap || gap->distance <= 0;
}

/// Closes the gap again and again. Each advance is safe, since the gap's plane separates the two.
std::optional<ShapeHit> Advance(Piece swept, const btVector3& direction, float maxDistance, const Piece& target,
                                Gap gap) {
    float travelled = 0;
    for (int i = 0; i < kMaxAdvances && gap.distance > kTouchDistance; ++i) {
        // The share of each metre travelled that closes the gap. At 60 degrees to the normal it is
        // 0.5, so a gap of 0.1 allows an advance of 0.2. At zero or less the shape slides past or
        // moves away, and convex pieces then never meet.
        const float approach = -direction.dot(gap.normal);
        if (approach <= 0) return {};
        const float advance = gap.distance / approach;
        travelled += advance;
        if (travelled > maxDistance) return {};
        swept.placement.getOrigin() += direction * advance;
        // Cores that meet now have only just done so, where the nearest point of the swept shape has got to.
        gap = Measure(swept, target)
                  .value_or(Gap{0, gap.normal, gap.point + gap.normal * gap.distance + direction * advance});
    }
    return ShapeHit{travelled, FromBullet(gap.point), FromBullet(gap.normal), {}, target.triangle};
}

/// For pieces whose cores meet.
std::optional<Gap> MeasureDepth(const Piece& a, const Piece& b) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Penetration(&a.shape, a.placement, &b.shape, b.placement, {1, 0, 0}, result)) return {};
    // Leads from the deepest point of the first piece to the surface of the second, so it points
    // the way the first must move to get free. The depth becomes a negative distance, as in a gap
    // whose skins overlap.
    const btVector3 wayOut = result.witnesses[1] - result.witnesses[0];
    const float depth = wayOut.length();
    if (depth < kTinyLength) return {};
    return Gap{-depth, wayOut / depth, result.witnesses[1]};
}

std::optional<ShapeHit> SweepToDepth(const Piece& swept, Vec3 direction, float maxDistance, const Piece& target,
                                     float depth) {
    std::optional<Gap> gap = Measure(swept, target);
    if (!gap) gap = MeasureDepth(swept, target);
    if (!gap) return {};
    // A gap that is closed from the start ends the advance at once, with distance 0 and the normal
    // just measured.
    std::optional<ShapeHit> hit = Advance(swept, ToBullet(direction), maxDistance, target, *gap);
    const float approach = hit ? -Dot(direction, hit->normal) : 0;
    // Without a hit the approach is 0, which also ends here, so the hit can be read below.
    // Otherwise the whole motion would sink in no further than the depth allowed.
    if (approach * maxDistance <= depth) return {};  // A graze, which the contacts can deal with.
    // Goes on past first contact until the depth is reached. With a depth of 0.05 met head on, a
    // gap of 0.3 gives about 0.35, a start 0.02 deep gives 0.03, and a start deeper than 0.05
    // gives 0.
    hit->distance += Clamp(depth + gap->distance, 0.f, depth) / approach;
    return hit->distance < maxDistance ? hit : std::nullopt;
}

std::optional<ShapeHit> SweepPiece(const Piece& swept, Vec3 direction, float maxDistance, const Piece& target,
                                   const SweepRules& rules) {
    // With an allowed depth, hitsAtStart plays no part, since an overlap at the start is measured
    // by its depth instead.
    if (rules.allowedDepth) return SweepToDepth(swept, direction, maxDistance, target, *rules.allowedDepth);
    const std::optional<Gap> gap = Measure(swept, target);
    if (gap && gap->distance > 0) {
        if (ToBullet(direction).dot(gap->normal) >= 0) return {};
        return Advance(swept, ToBullet(direction), maxDistance, target, *gap);
    }
    if (!rules.hitsAtStart) return {};
    // Overlapping cores have no gap and so no normal. The reversed direction stands in for it, and
    // the swept shape's origin for the point.
    return ShapeHit{0, FromBullet(gap ? gap->point : swept.placement.getOrigin()), -direction, {}, target.triangle};
}

std::optional<ShapeHit> RaycastSphere(const Shape& sphere, const Ray& ray) {
    const Vec3 toCentre = FromBullet(sphere.Placement().getOrigin()) - ray.origin;
    const float radiusSquared = Square(sphere.Description().radius);
    const float along = Dot(toCentre, ray.direction);
    // Pythagoras at the point of the ray nearest the centre. With the centre 10 ahead and 3 aside
    // and a radius of 5, the half chord is 4 and the hit lies at 10 - 4 = 6.
    const float halfChordSquared = radiusSquared - LengthSquared(toCentre - ray.direction * along);
    // In turn: the centre is behind, the line misses, or the ray starts inside.
    if (along < 0 || halfChordSquared < 0 || LengthSquared(toCentre) < radiusSquared) return {};
    const float distance = along - std::sqrt(halfChordSquared);
    return ShapeHit{distance, ray.PointAt(distance), Normalized(ray.direction * distance - toCentre)};
}

std::optional<ShapeHit> RaycastBox(const Shape& box, const Ray& ray) {
    const btVector3 origin = box.Placement().invXform(ToBullet(ray.origin));
    // A vector times a matrix uses the transpose, which undoes the box's rotation.
    const btVector3 direction = ToBullet(ray.direction) * box.Placement().getBasis();
    const Vec3 half = box.Description().halfExtents;
    float enter = -kInfinity;
    float leave = kInfinity;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces would divide by zero. It misses if it runs outside
        // them, and otherwise they set no limit.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        const float toFarFace = Sign(direction[axis]) * half[axis];
        const float near = (-toFarFace - origin[axis]) / direction[axis];
        // The ray is inside only once it has entered between all three pairs of faces, so the last
        // pair entered is the one it hits. From x = -5 towards a box of half extent 1, it enters
        // at 4 and leaves at 6.
        if (near > enter) face = axis;
        enter = std::max(enter, near);
        leave = std::min(leave, (toFarFace - origin[axis]) / direction[axis]);
    }
    // A negative entry means that the ray starts inside or that the box lies behind it.
    if (enter < 0 || enter > leave) return {};
    const Vec3 normal = FromBullet(box.Placement().getBasis().getColumn(face)) * -Sign(direction[face]);
    return ShapeHit{enter, ray.PointAt(enter), normal};
}

struct NearestTriangle : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int index) override {
        normal = hitNormal;
        triangle = index;
        // Bullet takes this as the new limit and then reports only nearer triangles, so the last
        // one stored is the nearest.
        return fraction;
    }

    btVector3 normal{0, 0, 0};
    int triangle = -1;
};

/// Casts in the mesh's own space, where a mirroring scale leaves the front faces in front.
std::optional<ShapeHit> RaycastTriangles(const Shape& shape, const Ray& ray, float length) {
    CollisionMesh& mesh = *shape.Description().mesh;
    const btVector3 scale = ToBullet(shape.Description().meshScale);
    // Dividing by the scale keeps fractions along the segment, so the hit fraction times the world
    // length is the world distance.
    const btVector3 from = shape.Placement().invXform(ToBullet(ray.origin)) / scale;
    const btVector3 to = shape.Placement().invXform(ToBullet(ray.PointAt(length))) / scale;
    if (from == to) return {};
    NearestTriangle nearest(from, to);
    mesh.Triangles().performRaycast(&nearest, from, to);
    if (nearest.triangle < 0) return {};
    const float distance = nearest.m_hitFraction * length;
    return ShapeHit{distance, ray.PointAt(distance),
                    FromBullet((shape.Placement().getBasis() * (nearest.normal / scale)).normalized()),
                    mesh.TextureCoordinate(nearest.triangle, FromBullet(from.lerp(to, nearest.m_hitFraction))),
                    nearest.triangle};
}

/// A distance at which something starting in `from` has surely passed `target`. It makes an endless cast finite.
float DistancePast(const Bounds& from, const Bounds& target) {
    // The lengths of the extents reach to the corners, whichever way the cast goes. The 1 keeps
    // the result above zero even for two points in one place.
    return Distance(from.center, target.center) + Length(from.extents) + Length(target.extents) + 1;
}

Shape PointAt(Vec3 position) { return Shape({.kind = ShapeKind::Sphere}, {position}); }

}  // namespace

std::optional<ShapeHit> Raycast(const Shape& shape, const Ray& ray, float maxDistance) {
    std::optional<ShapeHit> hit;
    switch (shape.Kind()) {
        case ShapeKind::None: break;
        case ShapeKind::Sphere: hit = RaycastSphere(shape, ray); break;
        case ShapeKind::Box: hit = RaycastBox(shape, ray); break;
        case ShapeKind::Capsule:
        // Default rules pass over an overlap at the start, so a ray that begins inside does not
        // hit.
        case ShapeKind::Hull: hit = Sweep(PointAt(ray.origin), ray.direction, maxDistance, shape, {}); break;
        case ShapeKind::Triangles:
            hit = RaycastTriangles(shape, ray, std::min(maxDistance, DistancePast({ray.origin}, shape.WorldBounds())));
            break;
    }
    // The sphere and box formulas know no limit, so it is applied here.
    return hit && hit->distance <= maxDistance ? hit : std::nullopt;
}

std::optional<ShapeHit> Sweep(const Shape& swept, Vec3 direction, float maxDistance, const Shape& target,
                              const SweepRules& rules) {
    Bounds path = swept.WorldBounds();
    float reach = std::min(maxDistance, DistancePast(path, target.WorldBounds()));
    path.Encapsulate(Bounds{path.center + direction * reach, path.extents});
    std::optional<ShapeHit> nearest;
    ForEachPiece(target, path, [&](const Piece& piece) {
        // Each hit shortens the reach for the pieces after it, so the hit that stays is the
        // nearest whatever order the triangles come in.
        const std::optional<ShapeHit> hit = SweepPiece(WholeOf(swept), direction, reach, piece, rules);
        if (!hit) return;
        nearest = hit;
        reach = hit->distance;
    });
    if (nearest && nearest->triangle >= 0) {
        const Vec3 local = FromBullet(target.Placement().invXform(ToBullet(nearest->point)));
        const ShapeDescription& mesh = target.Description();
        // Looked up once for the winner, with the point taken back to the mesh's unscaled space.
        nearest->textureCoord = mesh.mesh->TextureCoordinate(nearest->triangle, local / mesh.meshScale);
    }
    return nearest;
}

bool Overlap(const Shape& a, const Shape& b) {
    if (!a.WorldBounds().Intersects(b.WorldBounds())) return false;
    // Puts the convex shape first. Two meshes, or a shape of kind None, give false. A mesh is only
    // a surface, so a ball floating inside a closed one touches nothing.
    if (!a.IsConvex()) return b.IsConvex() && Overlap(b, a);
    bool found = false;
    ForEachPiece(b, a.WorldBounds(), [&](const Piece& piece) { found = found || Touch(WholeOf(a), piece); });
    return found;
}

Vec3 ClosestPoint(const Shape& shape, Vec3 point) {
    const Shape probe = PointAt(point);
    Vec3 closest = point;
    float least = kInfinity;
    ForEachPiece(shape, shape.WorldBounds(), [&](const Piece& piece) {
        const std::optional<Gap> gap = Measure(WholeOf(probe), piece);
        // No gap, or a negative one, means that the point is inside the piece or its skin. It is
        // then its own answer, and no later piece can be nearer.
        const float distance = gap ? std::max(gap->distance, 0.f) : 0;
        if (distance >= least) return;
        least = distance;
        closest = distance > 0 ? FromBullet(gap->point) : point;
    });
    return closest;
}

}  // namespace engine::sim
