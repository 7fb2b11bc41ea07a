#pragma once

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

/// Stays round: the largest of the object's three scales applies.
class SphereCollider : public Collider {
    DECLARE_TYPE(SphereCollider, Collider);

public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Change(m_radius, radius); }

private:
    sim::ShapeDescription DescribeShape(Vec3 scale) const override;

    float m_radius = 0.5f;
};

class BoxCollider : public Collider {
    DECLARE_TYPE(BoxCollider, Collider);

public:
    Vec3 Size() const { return m_size; }
    void SetSize(Vec3 size) { Change(m_size, size); }

private:
    sim::ShapeDescription DescribeShape(Vec3 scale) const override;

    Vec3 m_size = kOne;
};

class CapsuleCollider : public Collider {
    DECLARE_TYPE(CapsuleCollider, Collider);

public:
    enum class Axis { X, Y, Z };

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Change(m_radius, radius); }
    /// From tip to tip. Below two radii it is a sphere.
    float Height() const { return m_height; }
    void SetHeight(float height) { Change(m_height, height); }
    Axis Direction() const { return m_direction; }
    void SetDirection(Axis direction) { Change(m_direction, direction); }

private:
    sim::ShapeDescription DescribeShape(Vec3 scale) const override;

    float m_radius = 0.5f;
    float m_height = 2;
    Axis m_direction = Axis::Y;
};

/// A mesh's triangles, or the hull around them. A trigger, or one on a dynamic body, is always the hull.
class MeshCollider : public Collider {
    DECLARE_TYPE(MeshCollider, Collider);

public:
    Ref<Mesh> SharedMesh() const { return m_mesh; }
    /// A mesh that is edited afterwards has to be set again.
    void SetSharedMesh(Ref<Mesh> mesh);
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex) { Change(m_convex, convex); }
    bool IsHullSimple() const { return m_simpleHull; }

    void AppendTriangles(std::vector<Vec3>& corners) const override;

private:
    sim::ShapeDescription DescribeShape(Vec3 scale) const override;

    Ref<Mesh> m_mesh;
    bool m_convex = false;
    /// A hull of at most 42 of its corners, a little inside the true one: for the many small things that lie about.
    bool m_simpleHull = false;
};

}  // namespace engine
