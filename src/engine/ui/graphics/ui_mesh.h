#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class Texture;

struct UiVertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

/// How a polygon is filled. Flat colour, pictures and glyphs share one shader, so they can share a draw call.
struct UiFill {
    const Texture* picture = nullptr;
    const Texture* glyphs = nullptr;  ///< A distance field. With neither texture the fill is flat.
    float edge = 0.5F;                ///< The value of the distance field at which the glyph ends.
    float softness = 0;               ///< How far that edge is blurred, in the same unit.
};

/// A convex polygon, clockwise seen from the front.
class UiPolygon {
public:
    UiPolygon() = default;
    explicit UiPolygon(std::span<const UiVertex> vertices);
    /// The corners come in the order lower left, upper left, upper right, lower right.
    UiPolygon(const Rect& area, const Rect& uv, Color color = kWhite);

    /// Keeps what lies in front of the plane, whose normal may have any length.
    void Clip(const Plane& plane);

    std::span<UiVertex> Vertices() { return {m_vertices.data(), m_count}; }
    std::span<const UiVertex> Vertices() const { return {m_vertices.data(), m_count}; }
    bool IsEmpty() const { return m_count < 3; }

private:
    void Add(const UiVertex& vertex);

    std::array<UiVertex, 12> m_vertices;
    size_t m_count = 0;
};

/// The polygons of one graphic, in drawing order. It keeps its buffers when cleared.
class UiMesh {
public:
    struct Face {
        size_t firstVertex;
        size_t vertexCount;
        UiFill fill;
    };

    void Clear();
    void Add(const UiPolygon& polygon, const UiFill& fill);

    std::span<const Face> Faces() const { return m_faces; }
    std::span<const UiVertex> VerticesOf(const Face& face) const {
        return std::span(m_vertices).subspan(face.firstVertex, face.vertexCount);
    }
    /// An empty box at the origin when there are no polygons.
    Bounds GetBounds() const { return Bounds::FromMinMax(m_min, m_max); }

private:
    std::vector<UiVertex> m_vertices;
    std::vector<Face> m_faces;
    Vec3 m_min;
    Vec3 m_max;
};

}  // namespace engine
