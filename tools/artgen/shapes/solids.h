#pragma once

#include "artgen/shapes/mesh.h"

// Shapes to start from. All are white, flat-shaded and face outwards.
namespace artgen {

using Outline = std::vector<Vec2>;
using Ring = std::vector<Vec3>;

/// Skins closed rings of equal length. Seen from the next ring, each runs clockwise. The ends stay open.
Mesh Loft(const std::vector<Ring>& rings);
/// A patch over [0, 1] x [0, 1]. With u along +X and v along +Z, it faces up.
Mesh Sheet(int columns, int rows, const std::function<Vec3(float u, float v)>& surface);
/// Turns (radius, height) points, bottom first, about Y. It starts at +X and passes through +Z first.
Mesh Lathe(const Outline& profile, int sides, float degrees = 360);
/// A flat shape in the XY plane, facing -Z. The outline may be concave and run either way round.
Mesh Polygon(Outline outline);
/// A polygon given thickness along Z, centred; `bevel` chamfers the rims of both faces.
Mesh Extrude(Outline outline, float depth, float bevel = 0);
/// A closed tube through the points. The radii are spread evenly from its start to its end.
Mesh Sweep(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides = 6);
/// `steps + 1` points on a smooth curve through the given ones.
std::vector<Vec3> Spline(const std::vector<Vec3>& points, int steps);
Outline Spline2(const Outline& points, int steps);

/// Centred on the origin, as are the shapes below unless they say otherwise.
Mesh Box(Vec3 size);
/// A box with chamfered edges; `Smooth` makes them round.
Mesh RoundedBox(Vec3 size, float radius);
/// Stands on the origin.
Mesh Cylinder(float radius, float height, int sides = 10);
Mesh Rod(Vec3 from, Vec3 to, float radius, int sides = 6);
/// Smooth-shaded.
Mesh Ellipsoid(Vec3 radii, int sides = 12);
Mesh Sphere(float radius, int sides = 12);
/// A unit ball of 20 * 4^subdivisions even triangles.
Mesh Geode(int subdivisions);
/// Lies flat, around Y. Smooth-shaded.
Mesh Torus(float radius, float thickness, int sides = 16, int tubeSides = 6);
/// Faces up.
Mesh Disc(float radius, int sides = 16);
/// Two-sided, from the origin along +Z, folded at the midrib; the tip hangs by `droop` times its length.
Mesh Leaf(float length, float width, float droop = 0.2f);

Outline Oval(Vec2 radii, int sides);
/// Has a point on +Y.
Outline StarOutline(int points, float outer, float inner);

}  // namespace artgen
