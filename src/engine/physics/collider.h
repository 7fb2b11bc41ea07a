#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsMaterial;
class PhysicsScene;
class Rigidbody;

namespace sim {
struct Fixture;
struct ShapeDescription;
}  // namespace sim

/// A shape that things hit, or as a trigger pass through. It belongs to the nearest `Rigidbody` at or above its object.
///
/// Two solid colliders meet if one has a dynamic body; a trigger meets any collider if either has a body. Switching
/// one off ends its contacts without an exit. Every other ending reports one.
class Collider : public Component {
    DECLARE_TYPE(Collider, Component);

public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger) { Change(m_isTrigger, isTrigger); }
    Ref<PhysicsMaterial> Material() const { return m_material; }
    void SetMaterial(Ref<PhysicsMaterial> material) { Change(m_material, material); }
    /// In the object's own space.
    Vec3 Center() const { return m_center; }
    void SetCenter(Vec3 center) { Change(m_center, center); }

    Ref<Rigidbody> AttachedRigidbody() const;

    // These three answer for a collider that is switched off too.
    Bounds WorldBounds() const;
    /// A point inside is its own closest point, except in a mesh that is not convex.
    Vec3 ClosestPoint(Vec3 point) const;
    /// A ray that starts inside does not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity) const;

    /// Adds its surface as triangles in world space, three corners each. A round shape gives the box around it.
    virtual void AppendTriangles(std::vector<Vec3>& corners) const;

protected:
    /// The shape about its centre, at that world scale.
    virtual sim::ShapeDescription DescribeShape(Vec3 scale) const = 0;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;
    void OnParentChanged() override { Invalidate(); }
    void OnLayerChanged() override { Invalidate(); }
    void OnFieldsChanged() override { Invalidate(); }

private:
    friend class Physics;
    friend class PhysicsScene;
    friend class Rigidbody;

    /// Has the simulation catch up with it before the next step or query.
    void Invalidate();
    void Synchronise(PhysicsScene& scene);
    sim::Fixture& Fixture() const;
    const sim::Fixture& CurrentFixture() const;
    Rigidbody* FindBody() const;

    bool m_isTrigger = false;
    Ref<PhysicsMaterial> m_material;
    Vec3 m_center;

    mutable std::unique_ptr<sim::Fixture> m_fixture;
    Vec3 m_scale = kOne;         ///< The world scale, less the rounding noise that a moving parent adds to it.
    bool m_isSimulated = false;  ///< Between `OnEnable` and `OnDisable`.
    bool m_isQueued = false;
};

}  // namespace engine
