#pragma once

#include <optional>
#include <span>

#include "engine/math/quaternion.h"
#include "engine/math/shapes.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layer_mask.h"

namespace engine {

enum class TriggerPolicy { Collide, Ignore };

/// Which colliders a query sees. A mask alone converts to one.
struct QueryFilter {
    QueryFilter(LayerMask mask = LayerMask::Everything(), TriggerPolicy triggers = TriggerPolicy::Collide)
        : mask(mask), triggers(triggers) {}

    LayerMask mask;
    TriggerPolicy triggers;
};

/// The settings and queries of the one physics world.
///
/// Queries see every earlier change and never allocate. Directions may have any length but zero, which hits nothing.
/// Those that fill a buffer return the part filled. Casts fill it nearest first, with the nearest hits that fit.
/// A cast passes over what it starts in, except that a swept shape's `All` form lists that at distance 0.
class Physics {
public:
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);

    /// Without automatic stepping only `Step` moves bodies; `OnPhysicsStep` is called all the same.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool automatic);
    /// Simulates and reports contacts. Not from within a contact hook.
    static void Step(float seconds);

    /// At first as `content/project.json` says.
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    /// Lasts until it is undone or either is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, QueryFilter filter = {});
    static std::span<RaycastHit> RaycastAll(const Ray& ray, std::span<RaycastHit> buffer, float maxDistance = kInfinity,
                                            QueryFilter filter = {});
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                QueryFilter filter = {});
    static std::span<RaycastHit> SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> buffer,
                                               float maxDistance = kInfinity, QueryFilter filter = {});
    /// `a` and `b` are the centres of the capsule's caps.
    static std::optional<RaycastHit> CapsuleCast(Vec3 a, Vec3 b, float radius, Vec3 direction,
                                                 float maxDistance = kInfinity, QueryFilter filter = {});
    static std::span<RaycastHit> CapsuleCastAll(Vec3 a, Vec3 b, float radius, Vec3 direction,
                                                std::span<RaycastHit> buffer, float maxDistance = kInfinity,
                                                QueryFilter filter = {});

    static std::span<Ref<Collider>> OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> buffer,
                                                  QueryFilter filter = {});
    static std::span<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                               std::span<Ref<Collider>> buffer, QueryFilter filter = {});
    static std::span<Ref<Collider>> OverlapCapsule(Vec3 a, Vec3 b, float radius, std::span<Ref<Collider>> buffer,
                                                   QueryFilter filter = {});
    /// Whether anything overlaps.
    static bool CheckSphere(Vec3 center, float radius, QueryFilter filter = {});
    static bool CheckCapsule(Vec3 a, Vec3 b, float radius, QueryFilter filter = {});
};

}  // namespace engine
