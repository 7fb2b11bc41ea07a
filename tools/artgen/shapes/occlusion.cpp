/*
 * Darkens the vertices of a mesh by how enclosed they are. The triangles are sampled into a cubic
 * grid of filled cells, rays march through it from each vertex, and the open share scales the
 * vertex's colour. Painting must come first, as it would overwrite the darkening.
 */
#include <bitset>

#include "artgen/shapes/mesh.h"

namespace artgen {
namespace {

constexpr int kCells = 48;  ///< Along the mesh's longest side.
constexpr int kRays = 32;
constexpr int kReach = 10;  ///< Cells.

/// The cells that a mesh's surface passes through. Marching these is far cheaper than testing triangles.
class SurfaceGrid {
public:
    explicit SurfaceGrid(const Mesh& mesh) {
        const auto [low, high] = mesh.Extent();
        m_origin = low;
        // Dividing by 47 rather than 48 keeps the farthest vertices inside the last cell. A mesh
        // 4.7 long gets cells of 0.1, so rays reach about 1.
        m_cellSize = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) / (kCells - 1);
        for (const Triangle& t : mesh.Triangles()) Fill(ToCells(t[0]), ToCells(t[1]), ToCells(t[2]));
    }

    /// The share of the vertex's hemisphere that is open, weighted by incidence.
    float Openness(const Vertex& vertex) const {
        // Starting off the surface, and skipping the grazing rays below, helps to keep a face from
        // blocking itself.
        const Vec3 start = ToCells(vertex) + vertex.normal * 1.5f;
        float open = 0, total = 0;
        for (const Vec3 direction : m_rays) {
            const float weight = Dot(direction, vertex.normal);
            if (weight <= 0.1f) continue;
            total += weight;
            if (!IsBlocked(start, direction)) open += weight;
        }
        return total > 0 ? open / total : 1;
    }

private:
    static std::array<Vec3, kRays> EvenDirections() {
        std::array<Vec3, kRays> rays;
        for (int i = 0; i < kRays; ++i) {
            const float y = 1 - (2 * i + 1.0f) / kRays;
            const Vec2 around = Polar(137.5f * i, std::sqrt(1 - y * y));
            rays[i] = {around.x, y, around.y};
        }
        return rays;
    }

    /// -1 outside the grid.
    static int IndexOf(Vec3 p) {
        // The sign is tested first because the cast would turn -0.5 into cell 0.
        if (std::min({p.x, p.y, p.z}) < 0 || std::max({p.x, p.y, p.z}) >= kCells) return -1;
        return (static_cast<int>(p.x) * kCells + static_cast<int>(p.y)) * kCells + static_cast<int>(p.z);
    }

    Vec3 ToCells(const Vertex& vertex) const { return (vertex.position - m_origin) * (1 / m_cellSize); }

    void Fill(Vec3 a, Vec3 b, Vec3 c) {
        // Samples lie at most two thirds of a cell apart along both edges: edges of 4 cells take 7
        // steps.
        const int steps = 1 + static_cast<int>(1.5f * std::max(Length(b - a), Length(c - a)));
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                const int index = IndexOf(a + ((b - a) * i + (c - a) * j) * (1.0f / steps));
                if (index >= 0) m_filled.set(index);
            }
        }
    }

    bool IsBlocked(Vec3 start, Vec3 direction) const {
        for (int step = 1; step <= kReach; ++step) {
            // A point outside does not end the march, since a ray may start there and enter the
            // grid later.
            const int index = IndexOf(start + direction * step);
            if (index >= 0 && m_filled[index]) return true;
        }
        return false;
    }

    std::array<Vec3, kRays> m_rays = EvenDirections();
    std::bitset<kCells * kCells * kCells> m_filled;
    Vec3 m_origin;
    float m_cellSize = 1;
};

}  // namespace

Mesh& Mesh::Occlude(float strength) {
    const SurfaceGrid grid(*this);
    // With the default strength, a vertex that is 0.75 open keeps 0.8875 of its colour.
    return ForEachVertex([&](Vertex& v) { v.colour = v.colour * Mix(1 - strength, 1.0f, grid.Openness(v)); });
}

}  // namespace artgen
