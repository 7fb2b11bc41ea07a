/*
 * Edits a list of loose triangles in place, with operations that return the mesh for chaining.
 * Every corner holds its own position, normal, colour and firmness, so shading is joined across
 * faces only when Smooth matches positions. Warp resets the normals, so it belongs before Smooth
 * and LightFromAbove. Paint overwrites colours, so it belongs before Mottle.
 */
#include "artgen/shapes/mesh.h"

#include <map>

#include "artgen/recipe/noise.h"

namespace artgen {
namespace {

Vec3 AreaVector(const Triangle& t) { return Cross(t[1].position - t[0].position, t[2].position - t[0].position); }

/// The same for positions that differ only by rounding.
std::array<long, 3> WeldKey(Vec3 p) {
    return {std::lround(p.x * 2e4f), std::lround(p.y * 2e4f), std::lround(p.z * 2e4f)};
}

float CornerAngle(const Triangle& t, int corner) {
    const Vec3 a = Normalised(t[(corner + 1) % 3].position - t[corner].position);
    const Vec3 b = Normalised(t[(corner + 2) % 3].position - t[corner].position);
    // The upper limit leaves even a needle-thin corner a weight of about 0.014 rather than zero,
    // and both limits keep rounding from pushing acos out of its domain.
    return std::acos(std::clamp(Dot(a, b), -1.0f, 0.9999f));
}

}  // namespace

Vec3 FaceNormal(const Triangle& triangle) { return Normalised(AreaVector(triangle)); }

Vec3 Centre(const Triangle& t) { return (t[0].position + t[1].position + t[2].position) * (1.0f / 3); }

Vec3 Turned(Vec3 point, Vec3 degrees) {
    const auto turn = [](float& a, float& b, float angle) {
        if (angle == 0) return;
        const Vec2 by = Polar(angle, 1);
        const float turnedA = a * by.x - b * by.y;
        b = a * by.y + b * by.x;
        a = turnedA;
    };
    // Each turn works on the result of the one before, so the order matters. Turning by 90 about Y
    // takes +Z to +X.
    turn(point.x, point.y, degrees.z);
    turn(point.y, point.z, degrees.x);
    turn(point.z, point.x, degrees.y);
    return point;
}

Bounds Mesh::Extent() const {
    if (m_triangles.empty()) return {};
    Vec3 low = m_triangles[0][0].position, high = low;
    for (const Triangle& triangle : m_triangles) {
        for (const Vertex& vertex : triangle) {
            const Vec3 p = vertex.position;
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    }
    return {low, high};
}

Mesh& Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 area = Cross(b - a, c - a);
    const float longest = std::max({Length(b - a), Length(c - b), Length(a - c)});
    // The test is relative to size: a triangle is dropped when its height is at most 1e-5 of its
    // longest side. Loft and Sheet rely on this where their quads collapse at poles and caps.
    if (Length(area) <= longest * longest * 1e-5f) return *this;
    const Vec3 normal = Normalised(area);
    m_triangles.push_back({{{a, normal}, {b, normal}, {c, normal}}});
    return *this;
}

Mesh& Mesh::Add(const Mesh& other) {
    // The other mesh must be a separate one, because a vector cannot insert a range of its own
    // elements.
    m_triangles.insert(m_triangles.end(), other.m_triangles.begin(), other.m_triangles.end());
    return *this;
}

Mesh& Mesh::Move(Vec3 offset) {
    return ForEachVertex([&](Vertex& v) { v.position = v.position + offset; });
}

Mesh& Mesh::Turn(Vec3 degrees) {
    return ForEachVertex([&](Vertex& v) {
        v.position = Turned(v.position, degrees);
        v.normal = Turned(v.normal, degrees);
    });
}

Mesh& Mesh::Scale(Vec3 factors) {
    if (factors.x * factors.y * factors.z < 0) {
        // An odd number of negative factors turns the winding inside out, so two corners change
        // places.
        for (Triangle& triangle : m_triangles) std::swap(triangle[1], triangle[2]);
    }
    // Normals take the inverse factors to stay perpendicular: under {2, 1, 1}, a normal along {1,
    // 1, 0} becomes one along {0.5, 1, 0}. No factor may be zero.
    const Vec3 inverse{1 / factors.x, 1 / factors.y, 1 / factors.z};
    return ForEachVertex([&](Vertex& v) {
        v.position = Times(v.position, factors);
        v.normal = Normalised(Times(v.normal, inverse));
    });
}

Mesh& Mesh::Warp(const std::function<Vec3(Vec3)>& function) {
    ForEachVertex([&](Vertex& v) { v.position = function(v.position); });
    // A collapsed face has no direction, so it goes before the normals are computed.
    std::erase_if(m_triangles, [](const Triangle& t) { return Length(AreaVector(t)) == 0; });
    for (Triangle& t : m_triangles) t[0].normal = t[1].normal = t[2].normal = FaceNormal(t);
    return *this;
}

Mesh& Mesh::Roughen(float amount, float featureSize, std::uint32_t seed) {
    return Warp([&](Vec3 p) {
        const Vec3 at = p * (1 / featureSize);
        // Three seeds per call give each axis its own noise: seed 4 uses 12 to 14, and seed 5
        // starts at 15.
        return p + Vec3{Noise(at, seed * 3), Noise(at, seed * 3 + 1), Noise(at, seed * 3 + 2)} * amount;
    });
}

Mesh& Mesh::Mirror(Vec3 factors) { return Add(Mesh(*this).Scale(factors)); }

Mesh& Mesh::Around(int count) {
    const Mesh original = *this;
    for (int i = 1; i < count; ++i) Add(Mesh(original).Turn({0, 360.0f * i / count, 0}));
    return *this;
}

Mesh& Mesh::Row(int count, Vec3 step) {
    // Move shifts this mesh and `first` is a copy of it, so a row of three lies at -1, 0 and 1
    // steps.
    const Mesh first = Move(step * ((1 - count) / 2.0f));
    for (int i = 1; i < count; ++i) Add(Mesh(first).Move(step * i));
    return *this;
}

Mesh& Mesh::Flip() {
    for (Triangle& triangle : m_triangles) std::swap(triangle[1], triangle[2]);
    return ForEachVertex([](Vertex& v) { v.normal = v.normal * -1; });
}

Mesh& Mesh::TwoSided() { return Add(Mesh(*this).Flip()); }

Mesh& Mesh::Paint(Colour colour) {
    return ForEachVertex([&](Vertex& v) { v.colour = colour; });
}

Mesh& Mesh::Paint(const std::function<Colour(Vec3)>& function) {
    return ForEachVertex([&](Vertex& v) { v.colour = function(v.position); });
}

Mesh& Mesh::PaintFaces(const std::function<Colour(Vec3, Vec3)>& function) {
    for (Triangle& t : m_triangles) t[0].colour = t[1].colour = t[2].colour = function(Centre(t), FaceNormal(t));
    return *this;
}

Mesh& Mesh::Gradient(Colour bottom, Colour top) {
    const Bounds bounds = Extent();
    // The floor avoids dividing by zero; a flat mesh takes the bottom colour.
    const float height = std::max(bounds.high.y - bounds.low.y, 1e-6f);
    return Paint([&](Vec3 p) { return Mix(bottom, top, (p.y - bounds.low.y) / height); });
}

Mesh& Mesh::Mottle(float amount) {
    Random random(static_cast<std::uint32_t>(m_triangles.size()));
    for (Triangle& triangle : m_triangles) {
        const float brightness = 1 + random.Spread(amount);
        for (Vertex& vertex : triangle) vertex.colour = vertex.colour * brightness;
    }
    return *this;
}

// Gathers the faces at every welded position, then sums for each corner those within the crease
// angle of its own face. Weighting by corner angle keeps the way a quad is split from tilting the
// result. At 50 degrees a box keeps its hard edges, since its faces meet at 90.
Mesh& Mesh::Smooth(float creaseDegrees) {
    struct Face {
        Vec3 normal;
        float weight;
    };
    std::map<std::array<long, 3>, std::vector<Face>> facesAt;
    for (const Triangle& t : m_triangles) {
        for (int i = 0; i < 3; ++i) facesAt[WeldKey(t[i].position)].push_back({FaceNormal(t), CornerAngle(t, i)});
    }
    const float crease = Cosine(creaseDegrees);
    for (Triangle& triangle : m_triangles) {
        const Vec3 own = FaceNormal(triangle);
        for (Vertex& vertex : triangle) {
            Vec3 sum;
            for (const Face& face : facesAt[WeldKey(vertex.position)]) {
                if (Dot(face.normal, own) >= crease) sum = sum + face.normal * face.weight;
            }
            vertex.normal = Normalised(sum);
        }
    }
    return *this;
}

Mesh& Mesh::Sway(float firmHeight, float looseHeight, float amount) {
    return ForEachVertex([&](Vertex& v) { v.firmness = 1 - amount * Ramp(firmHeight, looseHeight, v.position.y); });
}

Mesh& Mesh::LightFromAbove(float amount) {
    // At 0.7, a level normal {1, 0, 0} becomes about {0.39, 0.92, 0}.
    return ForEachVertex([&](Vertex& v) { v.normal = Normalised(Mix(v.normal, Vec3{0, 1, 0}, amount)); });
}

}  // namespace artgen
