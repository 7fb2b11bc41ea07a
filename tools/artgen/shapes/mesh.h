#pragma once

#include <array>
#include <functional>
#include <vector>

#include "artgen/shapes/palette.h"

namespace artgen {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Colour colour = kWhite;
    float firmness = 1;  ///< Against the wind: 0 sways fully. Written as the colour's alpha.
    auto operator<=>(const Vertex&) const = default;
};

/// Faces along the cross product of its first two edges.
using Triangle = std::array<Vertex, 3>;

Vec3 FaceNormal(const Triangle& triangle);
Vec3 Centre(const Triangle& triangle);

struct Bounds {
    Vec3 low, high;
};

/// Loose coloured triangles, in metres. The operations change the mesh in place and chain:
/// `Box({1, 1, 1}).Paint(kWood).Move({0, 0.5f, 0})`. Copy a mesh with `Mesh(other)` to use it twice.
class Mesh {
public:
    const std::vector<Triangle>& Triangles() const { return m_triangles; }
    Bounds Extent() const;

    /// Adds a white, flat-shaded face, unless it has no area.
    Mesh& AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    Mesh& Add(const Mesh& other);

    Mesh& Move(Vec3 offset);
    /// Degrees about Z, then X, then Y, as in the game.
    Mesh& Turn(Vec3 degrees);
    /// Negative factors mirror, and the faces still look outwards.
    Mesh& Scale(Vec3 factors);
    Mesh& Scale(float factor) { return Scale({factor, factor, factor}); }
    /// Moves every vertex to where the function says. Leaves the mesh flat-shaded.
    Mesh& Warp(const std::function<Vec3(Vec3)>& function);
    /// Displaces the vertices by noise with features of the given size.
    Mesh& Roughen(float amount, float featureSize, std::uint32_t seed);

    /// Adds a copy scaled by `factors`; by default, the mirror image across X.
    Mesh& Mirror(Vec3 factors = {-1, 1, 1});
    /// Makes `count` copies, evenly turned about Y.
    Mesh& Around(int count);
    /// Makes `count` copies, `step` apart and centred on the original.
    Mesh& Row(int count, Vec3 step);
    Mesh& Flip();
    Mesh& TwoSided();

    Mesh& Paint(Colour colour);
    /// Paints each vertex by its position, which blends across faces.
    Mesh& Paint(const std::function<Colour(Vec3)>& function);
    /// Paints each face in one colour, chosen by its centre and normal.
    Mesh& PaintFaces(const std::function<Colour(Vec3, Vec3)>& function);
    /// Blends from the lowest vertex to the highest.
    Mesh& Gradient(Colour bottom, Colour top);
    /// Varies the brightness from face to face by up to the given fraction.
    Mesh& Mottle(float amount);
    /// Darkens the vertices that the rest of the mesh hides from the sky.
    Mesh& Occlude(float strength = 0.45f);

    /// Shares normals between the faces that meet at less than the crease angle.
    Mesh& Smooth(float creaseDegrees = 50);
    /// Leans the normals towards +Y, so that thin foliage is lit alike from both sides.
    Mesh& LightFromAbove(float amount = 0.7f);

    /// Lets the wind move the mesh: not at all at one height, and by `amount` of the full sway at the other.
    Mesh& Sway(float firmHeight, float looseHeight, float amount = 1);

private:
    template <class Function>
    Mesh& ForEachVertex(Function function) {
        for (Triangle& triangle : m_triangles) {
            for (Vertex& vertex : triangle) function(vertex);
        }
        return *this;
    }

    std::vector<Triangle> m_triangles;
};

/// Turns a point as `Mesh::Turn` does.
Vec3 Turned(Vec3 point, Vec3 degrees);

}  // namespace artgen
